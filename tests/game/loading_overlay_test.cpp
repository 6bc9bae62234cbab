// The cloud overlay of the running game: the car's drive on each showing, the car hidden at
// once when the level is built, the clouds' opening that refits the camera and switches the
// overlay off, and a drive of an earlier showing that never fights the new one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/resource_folder.h"
#include "engine/tween/tween.h"
#include "game/flow/loading_panel_controller.h"
#include "game/gameplay/level_generator.h"
#include "game/text/localization_manager.h"
#include "startup_fixture.h"

namespace {

constexpr LoadingCarDef kCar = DefaultLoadingCarDef();

class LoadingOverlayTest : public state_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
  }
  // The game at home with its level built and the overlay gone.
  LoadingPanelController& Overlay() {
    LaunchAndSettle();
    EXPECT_FALSE(OverlayOn());
    auto overlay = LoadingPanelController::Instance();
    EXPECT_TRUE(overlay);
    return *overlay;
  }
  // Runs until the play scene's builder has ended its build, at most 10 s.
  bool RunUntilBuilt() {
    for (int frame = 0; frame < 600; ++frame) {
      world().Frame();
      if (auto builder = LevelGenerator::Instance(); builder && builder->IsBuilt()) return true;
    }
    return false;
  }
  static float CarX(const LoadingPanelController& overlay) { return overlay.carRectTransform->anchoredPosition.x; }
  static bool CarShown(const LoadingPanelController& overlay) {
    return overlay.carRectTransform->transform().GetChild(0).gameObject().activeSelf();
  }
  // The live drives of the car icon (counted by killing them).
  static int DrivesOnTheCar(const LoadingPanelController& overlay) {
    return engine::Tween::KillTweensOf(overlay.carRectTransform->gameObject());
  }
};

}  // namespace

TEST_F(LoadingOverlayTest, EachShowingStartsTheCarAtItsStartAndDrivesItLinearlyToItsEnd) {
  LoadingPanelController& overlay = Overlay();
  const float y = overlay.carRectTransform->anchoredPosition.y;
  GameManager::Instance->Enable_Loading_Panel();
  EXPECT_EQ(CarX(overlay), -235);
  EXPECT_TRUE(CarShown(overlay));
  EXPECT_EQ(overlay.statusText->text, LocalizationManager::Translate("LOADING"));
  EXPECT_TRUE(overlay.animator->IsInState("Open")) << "the clouds start closing in the next frame";
  world().Frame();
  EXPECT_TRUE(overlay.animator->IsInState("In"));

  world().RunSeconds(kCar.seconds / 2);
  EXPECT_NEAR(CarX(overlay), (-235 + 225) / 2.0f, 2) << "half way after half the time";
  EXPECT_EQ(overlay.carRectTransform->anchoredPosition.y, y);
  world().RunSeconds(kCar.seconds / 2 + 0.5);
  EXPECT_EQ(CarX(overlay), 225);
  EXPECT_TRUE(OverlayOn()) << "the overlay waits for the level";
}

TEST_F(LoadingOverlayTest, ALoadThatEndsSoonerHidesTheCarAtOnceWhileTheCloudsOpen) {
  LoadingPanelController& overlay = Overlay();
  GameManager::Instance->Enable_Loading_Panel();
  world().RunSeconds(1);
  GameManager::Instance->Disable_Loading_Panel();
  EXPECT_FALSE(CarShown(overlay));
  EXPECT_TRUE(OverlayOn());
  world().Frame();
  EXPECT_TRUE(overlay.animator->IsInState("Out"));
  EXPECT_TRUE(OverlayOn()) << "the clouds are opening";
  world().RunSeconds(0.6);
  EXPECT_FALSE(OverlayOn()) << "the end of the clouds' opening switches the overlay off";
}

// Each earlier showing ends in its own way; the new showing's car starts over with one drive.
TEST_F(LoadingOverlayTest, ShowingAgainStartsAFreshDriveAndNoEarlierDriveLives) {
  const struct {
    const char* name;
    std::function<void(engine::World&)> hide;
  } cases[] = {
      {"the clouds opened",
       [](engine::World& world) {
         GameManager::Instance->Disable_Loading_Panel();
         world.RunSeconds(0.6);
       }},
      {"switched off directly", [](engine::World&) { GameManager::Instance->loadingPanel->SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    LoadingPanelController& overlay = Overlay();
    GameManager::Instance->Enable_Loading_Panel();
    world().RunSeconds(3);
    c.hide(world());
    ASSERT_FALSE(OverlayOn());
    EXPECT_FALSE(overlay.carMove().IsActive()) << "the drive went with the overlay";

    world().RunSeconds(1);
    GameManager::Instance->Enable_Loading_Panel();
    EXPECT_EQ(CarX(overlay), -235);
    world().RunSeconds(1);
    EXPECT_NEAR(CarX(overlay), -235 + (225 + 235) * (1 / kCar.seconds), 2) << "one second of the new drive only";
    EXPECT_EQ(DrivesOnTheCar(overlay), 1);
  }
}

TEST_F(LoadingOverlayTest, TheCloudsOpeningRefitsTheCameraOnceAfterTheBuild) {
  Launch();
  ASSERT_TRUE(RunUntilBuilt());
  auto builder = LevelGenerator::Instance();
  int refits = 0;
  const auto refit = GameManager::playHooks.cameraAtEnd;
  ASSERT_TRUE(refit);
  GameManager::playHooks.cameraAtEnd = [&refits, refit] {
    ++refits;
    refit();
  };
  // Zoomed out behind the clouds after the build's own fit; their opening fits it again.
  builder->cameraFitter->horizontalFieldOfView += 10;
  ASSERT_TRUE(OverlayOn());
  RunUntilOverlayOff();
  GameManager::playHooks.cameraAtEnd = refit;
  EXPECT_FALSE(OverlayOn());
  EXPECT_EQ(refits, 1);
  EXPECT_NEAR(builder->cameraFitter->horizontalFieldOfView, builder->GetDefaultCameraPosForLevel(), 1e-3);
}
