#pragma once
// A level in play: the whole game started headless on the simulated clock, a chosen level
// built in its environment scene, the gameplay screen up and the game started as the Play
// button leaves it. Cars are found by their record index; random draws can be scripted.
// The dialogue popup that every new gameplay screen opens is closed at the start of the next
// frame, as the back key closes it, unless a test sets autoCloseDialogue to false.
//
//   class MyTest : public play_test::PlayTest {};
//   TEST_F(MyTest, ...) {
//     ASSERT_TRUE(PlayLevel(1));
//     Swipe(0, SwipeDirection::Right);
//     RunSeconds(0.5);
//     EXPECT_EQ(Car(0)->Get_Current_CarState(), VehicleController::CarState::OnPath);
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/content/text_asset.h"
#include "engine/core/random.h"
#include "engine/platform/haptics.h"
#include "engine/ui/ui_event_system.h"
#include "game/audio/sound_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/level/level_selection.h"
#include "game/state/common_game_data.h"
#include "startup_fixture.h"

namespace play_test {

// Draws in the order given; once they run out every draw is `fallback`. Random::Range(min, max)
// takes a draw modulo (max - min), so a scripted 0 gives min, 1 gives min + 1, and so on.
class ScriptedRandom final : public engine::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> draws, std::uint32_t fallback)
      : draws_(draws.begin(), draws.end()), fallback_(fallback) {}
  std::uint32_t Next() override {
    ++taken_;
    if (draws_.empty()) return fallback_;
    const std::uint32_t next = draws_.front();
    draws_.pop_front();
    return next;
  }
  int taken() const { return taken_; }
  std::size_t left() const { return draws_.size(); }

 private:
  std::deque<std::uint32_t> draws_;
  std::uint32_t fallback_;
  int taken_ = 0;
};

class PlayTest : public state_test::StartupTest {
 protected:
  using CarState = VehicleController::CarState;

  void SetUp() override {
    StartupTest::SetUp();
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
    engine::Haptics::ClearRecorded();
    world().AddPhaseHook(engine::FramePhase::Render, [this] { NoteNewSounds(); });
    // After the UI's pointer events, which may open the gameplay screen and its dialogue.
    engine::UIEventSystem::Of(world());
    world().AddPhaseHook(engine::FramePhase::Input, [this] { CloseDialogue(); });
  }

  // Plays the shipped level of this level number (levels completed; level n < 575 plays
  // record n unturned, 575 + n plays record n turned). Level 0 is the first level. Returns
  // the builder once the level is built, the overlay gone and the game started (with
  // autoCloseDialogue false: the gameplay screen's first frame run, its dialogue open); empty
  // (and a failure added) when the build does not end within 10 s.
  engine::Ref<LevelGenerator> PlayLevel(int levelNumber) {
    CommonGameData::SetLevelNumber(levelNumber);
    Launch();
    for (int frame = 0; frame < 60 * 10; ++frame) {
      world().Frame();
      auto builder = LevelGenerator::Instance();
      if (builder && builder->IsBuilt() && !OverlayOn()) {
        StartPlay();
        return builder;
      }
    }
    ADD_FAILURE() << "level " << levelNumber << " was not built within 10 s";
    return {};
  }

  // Plays a record given as level-record text in place of the record of level number
  // levelNumber (1 by default: not the first level).
  engine::Ref<LevelGenerator> PlayRecord(const std::string& recordText, int levelNumber = 1) {
    UseRecord(recordText, levelNumber);
    return PlayLevel(levelNumber);
  }
  // From now on level number levelNumber builds the record given as level-record text.
  void UseRecord(const std::string& recordText, int levelNumber) {
    const RecordChoice choice = ChooseLevelRecord(levelNumber, kShippedLevels);
    engine::ResourceFolder::Of(world()).Register(
        RecordPath(CurrentChallengeType::Level, choice.index),
        std::make_shared<engine::TextAsset>("Level" + std::to_string(choice.index), recordText));
  }

  // The shipped record of an index, as the builder reads it.
  LevelData Record(int index) {
    auto data = LoadLevelData(engine::ResourceFolder::Of(world()), RecordPath(CurrentChallengeType::Level, index));
    EXPECT_TRUE(data) << "record " << index;
    return data.value_or(LevelData{});
  }

  // --- Cars
  // The car made from the record's car entry `index` (cars are named by it); empty when
  // there is none or it is gone.
  static engine::Ref<VehicleController> Car(int index) {
    auto builder = LevelGenerator::Instance();
    if (!builder || !builder->carObjectParent) return {};
    engine::Transform* found = builder->carObjectParent->transform().Find(std::to_string(index));
    return found ? found->gameObject().GetComponent<VehicleController>() : engine::Ref<VehicleController>{};
  }
  // Every live car under the car container, in child order.
  static std::vector<engine::Ref<VehicleController>> Cars() {
    std::vector<engine::Ref<VehicleController>> cars;
    auto builder = LevelGenerator::Instance();
    if (!builder || !builder->carObjectParent) return cars;
    for (int i = 0; i < builder->carObjectParent->transform().childCount(); ++i)
      if (auto car = builder->carObjectParent->transform().GetChild(i).gameObject().GetComponent<VehicleController>())
        cars.push_back(car);
    return cars;
  }

  // A swipe the move rules accepted, as they hand it to the car: the swipe input's current
  // direction and the car's own swipe are set, then the car looks ahead and slides. Use the
  // swipe input or GamePlayManager::MoveVehicle to test the rules themselves.
  static void Swipe(VehicleController& car, SwipeDirection swipe) {
    if (TouchDetectController::Inst) TouchDetectController::Inst->currentSwipeDirection = swipe;
    car.Set_Last_SwipeDirection(swipe);
    car.Set_Target();
  }
  static void Swipe(int index, SwipeDirection swipe) {
    auto car = Car(index);
    ASSERT_TRUE(car) << "car " << index;
    Swipe(*car, swipe);
  }

  // --- Time
  void Step(int frames = 1) { world().RunFrames(frames); }
  void RunSeconds(double seconds) { world().RunSeconds(seconds); }
  // Runs frames until the condition holds, at most `seconds` of game time; whether it held.
  template <class Condition>
  bool RunUntil(Condition condition, double seconds = 10) {
    const double end = world().time() + seconds;
    while (!condition()) {
      if (world().time() >= end) return false;
      world().Frame();
    }
    return true;
  }

  // --- Random draws
  // Scripts the next draws of engine::Random (see ScriptedRandom); the fixture restores the
  // default source after the test.
  std::shared_ptr<ScriptedRandom> ScriptRandom(std::vector<std::uint32_t> draws, std::uint32_t fallback = 0) {
    auto source = std::make_shared<ScriptedRandom>(std::move(draws), fallback);
    engine::Random::SetSource(source);
    return source;
  }

  // --- Sounds and pulses
  // How many live sounds of the id there are now (one-shots until their clip ends, loops until
  // stopped).
  static int SoundCount(const std::string& id) {
    if (!SoundManager::inst) return 0;
    const auto count = [&](const std::vector<SoundManager::PlayingSound>& sounds) {
      return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const SoundManager::PlayingSound& s) {
        return s.soundInfo.id == id && s.audioSource;
      }));
    };
    return count(SoundManager::inst->PlayingAudioSources()) + count(SoundManager::inst->LoopingAudioSources());
  }
  static bool Looping(const std::string& id) {
    if (!SoundManager::inst) return false;
    const auto& loops = SoundManager::inst->LoopingAudioSources();
    return std::any_of(loops.begin(), loops.end(),
                       [&](const SoundManager::PlayingSound& s) { return s.soundInfo.id == id && s.audioSource; });
  }
  // Ids of the live one-shot sounds, oldest first.
  static std::vector<std::string> OneShots() {
    std::vector<std::string> ids;
    if (!SoundManager::inst) return ids;
    for (const auto& sound : SoundManager::inst->PlayingAudioSources())
      if (sound.audioSource) ids.push_back(sound.soundInfo.id);
    return ids;
  }
  static std::size_t PulseCount() { return engine::Haptics::Recorded().size(); }
  // How many sounds of the id started since the test began or the last ForgetSounds, as seen
  // once a frame (before the frame's end).
  int Plays(const std::string& id) const {
    return static_cast<int>(std::count(startedSounds_.begin(), startedSounds_.end(), id));
  }
  void ForgetSounds() {
    NoteNewSounds();
    startedSounds_.clear();
  }

  static constexpr int kShippedLevels = 575;

  // The dialogue popup is on top.
  static bool DialogueOpen() {
    if (!GeneralDataManager::Instance || !GeneralDataManager::ActivePopUpObj) return false;
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return !list.empty() && list.back() == GeneralDataManager::Popup::TalkPopUp;
  }
  // False: the dialogue stays until the test closes it.
  bool autoCloseDialogue = true;

 private:
  // Before the frame's Start and Update: the generic popup close that the back key makes on
  // the dialogue, here also behind the loading overlay (which holds the key back), so play
  // starts in the frame it would start in without a dialogue.
  void CloseDialogue() {
    if (autoCloseDialogue && DialogueOpen()) GameManager::Instance->Hide_Popup();
  }

  // Adds the ids of sounds live now that were not live at the last look.
  void NoteNewSounds() {
    std::vector<const engine::AudioSource*> live;
    if (SoundManager::inst) {
      for (const auto* list : {&SoundManager::inst->PlayingAudioSources(), &SoundManager::inst->LoopingAudioSources()})
        for (const auto& sound : *list) {
          const engine::AudioSource* source = sound.audioSource.Get();
          if (!source) continue;
          live.push_back(source);
          if (std::find(liveSounds_.begin(), liveSounds_.end(), source) == liveSounds_.end())
            startedSounds_.push_back(sound.soundInfo.id);
        }
    }
    liveSounds_ = std::move(live);
  }

  std::vector<const engine::AudioSource*> liveSounds_;
  std::vector<std::string> startedSounds_;

  // What the Play button leaves: the gameplay screen up with its dialogue; the game starts once
  // the dialogue is closed.
  void StartPlay() {
    GameManager::Instance->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
    world().Frame();  // the screen starts
    if (autoCloseDialogue) {
      EXPECT_TRUE(RunUntil([] { return GameManager::Instance->isGameStart; }, 1)) << "play starts after the dialogue";
    }
    ForgetSounds();
  }
};

}  // namespace play_test
