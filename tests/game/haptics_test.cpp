// Haptic pulses: each strength's amplitude and frequency, the vibration setting read at
// every pulse, and pulses with no controller in the scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/haptics.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "game/audio/haptic_sound_controller.h"

namespace {

using ::testing::IsEmpty;

// Equality is exact, with no tolerance, so a pulse has to come back with the very values listed
// for its strength.
struct Pulse {
  float amplitude;
  float frequency;
  bool operator==(const Pulse&) const = default;
};
// GoogleTest finds this function by argument-dependent lookup and uses it to show both values in a
// failure message, where it would otherwise print raw bytes.
void PrintTo(const Pulse& pulse, std::ostream* out) { *out << "{" << pulse.amplitude << ", " << pulse.frequency << "}"; }

std::vector<Pulse> Recorded() {
  std::vector<Pulse> pulses;
  for (const auto& pulse : engine::Haptics::Recorded()) pulses.push_back({pulse.amplitude, pulse.frequency});
  return pulses;
}

// Couples the two ways to play one strength, through a controller and through a static function,
// with the pulse that both must give.
struct Strength {
  const char* name;
  std::function<void(HapticSoundController&)> play;
  std::function<void()> playWithoutController;
  Pulse pulse;
};

// The strengths differ in amplitude alone: 1, 0.5 and 0.2, each at frequency 1.
std::vector<Strength> Strengths() {
  return {
      {"Heavy", [](HapticSoundController& c) { c.HapticSoundHeavy(); }, HapticSoundController::PlayHeavy, {1.0f, 1.0f}},
      {"Medium", [](HapticSoundController& c) { c.HapticSoundMedium(); }, HapticSoundController::PlayMedium,
       {0.5f, 1.0f}},
      {"Low", [](HapticSoundController& c) { c.HapticSoundLow(); }, HapticSoundController::PlayLow, {0.2f, 1.0f}},
  };
}

class HapticPulses : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new memory store for each test means that no vibration setting exists until SetVibration
    // writes one.
    engine::Prefs::Install(std::make_shared<engine::MemoryPrefStore>());
    engine::Log::SetEcho(false);
    engine::Haptics::ClearRecorded();
  }
  void TearDown() override {
    engine::Haptics::ClearRecorded();
    engine::Prefs::Install(nullptr);
  }

  static void SetVibration(int stored) { engine::Prefs::Current().SetInt("IsHapticVibrationOn", stored); }

  // The controller is made on first use and then reused. A test that never calls this therefore
  // runs in a world without one, which the test of the static functions depends on.
  HapticSoundController& Controller() {
    if (!controller_) controller_ = world_.CreateGameObject("Haptics")->AddComponent<HapticSoundController>();
    return *controller_;
  }

  engine::World world_;
  engine::Ref<HapticSoundController> controller_;
};

TEST_F(HapticPulses, EachStrengthPlaysItsPulseWhileVibrationIsOn) {
  for (const auto& strength : Strengths()) {
    SCOPED_TRACE(strength.name);
    for (int stored : {-1, 1}) {  // -1: never written, the default is on
      if (stored == 1) SetVibration(1);
      engine::Haptics::ClearRecorded();
      strength.play(Controller());
      EXPECT_EQ(Recorded(), std::vector<Pulse>{strength.pulse});
    }
  }
}

TEST_F(HapticPulses, NoPulseWhileVibrationIsOff) {
  // stored booleans are true exactly when 1
  for (int stored : {0, 2, -1}) {
    SetVibration(stored);
    for (const auto& strength : Strengths()) {
      // Nothing is cleared between the calls: the record must stay empty through both ways of
      // playing and all three strengths. Here -1 is really written to the store and counts as off.
      strength.play(Controller());
      strength.playWithoutController();
    }
    EXPECT_THAT(Recorded(), IsEmpty()) << "stored " << stored;
  }
}

TEST_F(HapticPulses, SettingIsReadAtEveryPulseAndPulsesAreNotMerged) {
  auto& controller = Controller();
  controller.HapticSoundMedium();
  controller.HapticSoundMedium();
  SetVibration(0);
  controller.HapticSoundMedium();
  SetVibration(1);
  controller.HapticSoundMedium();
  // Four calls with one made while the setting is 0 leave three pulses. The first two are
  // identical and directly follow each other, yet both are kept.
  EXPECT_EQ(Recorded(), (std::vector<Pulse>(3, {0.5f, 1.0f})));
}

TEST_F(HapticPulses, ControllerIsFoundThroughInstance) {
  auto& controller = Controller();
  EXPECT_EQ(HapticSoundController::Instance().Get(), &controller);
  HapticSoundController::Instance()->HapticSoundMedium();
  EXPECT_EQ(Recorded(), (std::vector<Pulse>{{0.5f, 1.0f}}));
}

TEST_F(HapticPulses, PulsesPlayWithNoControllerInTheScene) {
  // Makes sure first that no controller is registered, since otherwise the static functions could
  // pass by going through one.
  ASSERT_FALSE(HapticSoundController::Instance());
  for (const auto& strength : Strengths()) {
    engine::Haptics::ClearRecorded();
    strength.playWithoutController();
    EXPECT_EQ(Recorded(), std::vector<Pulse>{strength.pulse}) << strength.name;
  }
}

TEST(HapticsDevice, WithoutSdlPulsesAreClampedRecordedAndBounded) {
  engine::Haptics::ClearRecorded();
  // Values are limited to the range 0 to 1, so 2 is recorded as 1 and -1 as 0, while the values of
  // the second pulse lie inside it and stay unchanged.
  engine::Haptics::Play(2.0f, -1.0f);
  engine::Haptics::Play(0.25f, 0.75f);
  const auto pulses = engine::Haptics::Recorded();
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0].amplitude, 1.0f);
  EXPECT_EQ(pulses[0].frequency, 0.0f);
  EXPECT_EQ(pulses[1].amplitude, 0.25f);
  EXPECT_EQ(pulses[1].frequency, 0.75f);

  // Two pulses are already recorded, so this goes 7 beyond the limit, and the record must still
  // hold exactly kMaxRecorded entries.
  for (std::size_t i = 0; i < engine::Haptics::kMaxRecorded + 5; ++i) engine::Haptics::Play(0.5f, 1.0f);
  EXPECT_EQ(engine::Haptics::Recorded().size(), engine::Haptics::kMaxRecorded);
  engine::Haptics::ClearRecorded();
  EXPECT_TRUE(engine::Haptics::Recorded().empty());
}

}  // namespace
