// The small behaviours that scenes and templates put on their objects: a random pick of one
// child, animation-event receivers, the safe-area fitter, the button click sound and the
// second display's camera. Each on a bare world of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/screens/button_sound.h"
#include "game/screens/general_anim_events.h"
#include "game/screens/random_show_one.h"
#include "game/screens/safe_area_rect_transform.h"
#include "game/screens/temp1.h"
#include "state_test_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// Hands out the given draws in order, then 0.
class FixedDraws final : public engine::RandomSource {
 public:
  explicit FixedDraws(std::vector<std::uint32_t> draws) : draws_(std::move(draws)) {}
  // Once the list is used up the index stays at its size, so a further call reads nothing past the
  // end and gives 0.
  std::uint32_t Next() override { return next_ < draws_.size() ? draws_[next_++] : 0; }

 private:
  std::vector<std::uint32_t> draws_;
  std::size_t next_ = 0;
};

// The clock is simulated at 1/60 s a frame, so the tests advance time by running frames and never
// wait on the real one.
class UiBehavioursTest : public state_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // The screen's size, safe area and display count are static and outlive a world, so they are
    // put back before a test as well as after it.
    engine::Screen::Reset();
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    canvas_ = world_->CreateGameObject("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    // The world goes first, so its components are destroyed while the screen and the base
    // fixture's state are still in place.
    world_.reset();
    engine::Screen::Reset();
    StateTest::TearDown();
  }
  // An empty parent means the canvas. An object asked for as inactive is switched off here, before
  // the caller can add a component to it.
  Ref<GameObject> Make(std::string name, const Ref<GameObject>& parent = {}, bool active = true) {
    auto object = world_->CreateGameObject(std::move(name), &(parent ? parent : canvas_)->transform());
    if (!active) object->SetActive(false);
    return object;
  }
  engine::World& world() { return *world_; }

  std::unique_ptr<engine::World> world_;
  Ref<GameObject> canvas_;
};

bool Near(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f; }

}  // namespace

TEST_F(UiBehavioursTest, RandomShowOneShowsOnlyThePickedObjectEachTimeItIsSwitchedOn) {
  // Random::Range(0, 3) takes a draw modulo 3.
  engine::Random::SetSource(std::make_shared<FixedDraws>(std::vector<std::uint32_t>{1, 5, 3}));
  // The holder starts switched off so that the picker is not enabled before its list is filled.
  // The first SetActive(true) below is then the first pick: 1 % 3 = 1 gives B, 5 % 3 = 2 gives C
  // and 3 % 3 = 0 gives A.
  auto holder = Make("Holder", {}, false);
  auto picker = holder->AddComponent<RandomShowOne>();
  std::vector<Ref<GameObject>> objects;
  for (const char* name : {"A", "B", "C"}) objects.push_back(Make(name, holder));
  picker->allobjects = objects;
  // Joins the names of all objects that are on, so one left on from the round before shows up as a
  // second letter, such as "BC", and fails the comparison.
  const auto shown = [&] {
    std::string names;
    for (const auto& object : objects)
      if (object->activeSelf()) names += object->name();
    return names;
  };
  for (const char* expected : {"B", "C", "A"}) {
    holder->SetActive(true);
    EXPECT_EQ(shown(), expected);
    // Switching the holder off makes the next SetActive(true) a real change, which is what brings
    // the next pick.
    holder->SetActive(false);
  }
}

TEST_F(UiBehavioursTest, AnimationEventsActOnTheirOwnObject) {
  const struct {
    const char* event;
    bool animatorOn, objectOn, objectLives;
  } cases[] = {
      {"Disable_Animator_Component", false, true, true},
      {"Disable_This_Object", true, false, true},
      {"Destroy_This_Object", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    auto object = Make("Animated");
    auto animator = object->AddComponent<engine::Animator>();
    object->AddComponent<GeneralAnimEvents>();
    EXPECT_TRUE(object->SendMessage(c.event));
    // A whole frame passes before the object is looked at, so a destruction put off to the end of
    // the frame counts too.
    world().Frame();
    EXPECT_EQ(static_cast<bool>(object), c.objectLives);
    // A destroyed object leaves its Ref empty, and the checks below would go through it.
    if (!object) continue;
    EXPECT_EQ(animator->enabled(), c.animatorOn);
    EXPECT_EQ(object->activeSelf(), c.objectOn);
  }
}

TEST_F(UiBehavioursTest, TheSafeAreaFitterRefitsOnlyWhenTheAreaChanges) {
  // The area has to be set before the fitter is added, because the fit is applied on waking. On a
  // screen 1920 high the anchors become 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
  engine::Screen::SetSafeArea({0, 96, 1080, 1728});
  auto panel = Make("SafeArea");
  auto& rect = engine::RectTransform::Of(*panel);
  auto fitter = panel->AddComponent<SafeAreaRectTransform>();
  EXPECT_TRUE(Near(rect.anchorMin, {0, 0.05f})) << "applied when it wakes";
  EXPECT_TRUE(Near(rect.anchorMax, {1, 0.95f}));
  EXPECT_EQ(fitter->LastSafeArea, (engine::Rect{0, 96, 1080, 1728}));

  rect.anchorMin = {0.2f, 0.2f};  // marks whether the next frames touch the anchors
  world().RunFrames(3);
  EXPECT_TRUE(Near(rect.anchorMin, {0.2f, 0.2f})) << "the same area changes nothing";

  // In landscape the left edge is 96 / 1920 = 0.05 and the right one (96 + 1824) / 1920 = 1. The
  // second turn goes back to portrait with the full area, so the inset must disappear again.
  const struct {
    const char* name;
    int width, height;
    engine::Rect area;
    Vector2 min, max;
  } turns[] = {
      {"a notch on the left, landscape", 1920, 1080, {96, 0, 1824, 1080}, {0.05f, 0}, {1, 1}},
      {"the whole portrait screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
  };
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.name);
    engine::Screen::SetSize(turn.width, turn.height);
    engine::Screen::SetSafeArea(turn.area);
    // Size and area are both set before this frame, so the fitter sees them together and one frame
    // has to be enough.
    world().Frame();
    EXPECT_TRUE(Near(rect.anchorMin, turn.min)) << rect.anchorMin.x << ", " << rect.anchorMin.y;
    EXPECT_TRUE(Near(rect.anchorMax, turn.max)) << rect.anchorMax.x << ", " << rect.anchorMax.y;
  }
}

TEST_F(UiBehavioursTest, AButtonSoundPlaysItsSoundOnceAClickAndNothingWithoutTheSoundService) {
  auto button_object = Make("Button");
  auto face = button_object->AddComponent<engine::Image>();
  auto button = button_object->AddComponent<engine::Button>();
  button->targetGraphic = face;
  button_object->AddComponent<ButtonSound>()->soundId = "Tap";

  button->Press();  // no sound service yet: nothing happens
  auto sounds = world().CreateGameObject("SoundManager")->AddComponent<SoundManager>();
  // The id has to equal the button's soundId, as the sound is looked up by it. The flag after the
  // type is false for a sound that does not loop.
  sounds->soundInfos.push_back({"Tap", nullptr, SoundManager::SoundType::SoundEffect, false, 1});
  ASSERT_TRUE(SoundManager::inst);
  button->Press();
  // One source, not two: the press made before the service existed was dropped and not kept for
  // later.
  ASSERT_EQ(sounds->PlayingAudioSources().size(), 1u);
  EXPECT_EQ(sounds->PlayingAudioSources()[0].soundInfo.id, "Tap");
  EXPECT_TRUE(sounds->LoopingAudioSources().empty()) << "played once, not looped";
}

TEST_F(UiBehavioursTest, TheSecondDisplayCameraGoesToDisplay1OrOffWithOneDisplay) {
  const struct {
    int displays;
    bool cameraOn;
    int targetDisplay;
  } cases[] = {{1, false, 0}, {2, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.displays);
    // Temp1::Instance is static, so each case starts from a new world. With the first case's
    // object still alive, the camera made here would count as the duplicate.
    TearDown();
    SetUp();
    // The first case logs the message that the second case must not find.
    engine::Log::Clear();
    engine::Screen::SetDisplayCount(c.displays);
    auto object = world().CreateGameObject("SecondDisplayCamera");
    auto camera = object->AddComponent<engine::Camera>();
    object->AddComponent<Temp1>();
    auto duplicate = world().CreateGameObject("Duplicate");
    duplicate->AddComponent<engine::Camera>();
    duplicate->AddComponent<Temp1>();
    // No frame has run since the component was added, so the duplicate is gone by the time
    // AddComponent returns and the first one stays the instance.
    EXPECT_FALSE(duplicate) << "a second one destroys its own object";
    EXPECT_TRUE(Temp1::Instance == object->GetComponent<Temp1>().Get());
    EXPECT_EQ(camera->targetDisplay, 0) << "until the end of the first frame";
    world().Frame();
    EXPECT_EQ(camera->enabled(), c.cameraOn);
    EXPECT_EQ(camera->targetDisplay, c.targetDisplay);
    // The message is expected exactly when the camera is switched off, so the two-display case
    // also checks that nothing was logged.
    EXPECT_EQ(engine::Log::Contains("[Temp1] No second display; its camera is switched off"), !c.cameraOn);
  }
}
