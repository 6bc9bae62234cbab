// The gameplay screen drawn offscreen at 1080 x 1920 over a level in play, in English and
// Hebrew: every label shows text pixels inside its own rectangle, the labels sit in the top bar
// and the buttons in the bottom bar that the camera fit leaves free. Skips when the machine
// cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/gameplay_screen_layout.h"
#include "game/state/general_data_manager.h"
#include "offscreen_canvas.h"
#include "play_fixture.h"

namespace {

using engine::Color;
using engine::Rect;
using GameLanguage = GeneralDataManager::GameLanguage;

const char* const kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":30})";

constexpr GamePlayScreenLayout kLayout = DefaultGamePlayScreenLayout();

class GamePlayScreenRenderTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    if (const std::string why = canvas_.Open(world()); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
  }
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
    canvas_.Close();
  }

  // White pixels (the labels' colour) in a screen rectangle, and how many pixels it holds.
  static std::pair<int, int> WhiteIn(const engine::Texture& frame, Rect area) {
    return ui_test::OffscreenCanvas::PixelsLike(frame, area, Color::White());
  }

  ui_test::OffscreenCanvas canvas_;
};

TEST_F(GamePlayScreenRenderTest, EveryLabelShowsItsTextInsideTheBarsInEnglishAndHebrew) {
  const struct {
    const char* name;
    GameLanguage language;
    int levelNumber;
    bool giantBoss;
    int labels;  // shown
  } cases[] = {
      {"english_moves", GameLanguage::English, 60, false, 2},
      {"hebrew_moves", GameLanguage::Hebrew, 60, false, 2},
      {"hebrew_level", GameLanguage::Hebrew, 7, false, 1},
      {"english_giant_boss", GameLanguage::English, 60, true, 2},
      {"hebrew_giant_boss", GameLanguage::Hebrew, 60, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (IsSkipped()) return;
    GeneralDataManager::SetSelectedLanguage(c.language);
    ASSERT_TRUE(PlayRecord(kBoard, c.levelNumber));
    if (auto splash = GameManager::Instance->splashScreen) splash->SetActive(false);  // it covers the first 7 s
    auto screen = GamePlayController::Instance();
    ASSERT_TRUE(screen);
    if (c.giantBoss) {
      GameManager::Instance->challengeType = CurrentChallengeType::BossChallenge;
      GameManager::Instance->isGiantBossChallenge = true;
      GameManager::Instance->targetTime = 78;
      screen->Reset_Level();
    }
    world().Frame();
    const engine::Texture frame = canvas_.Read();
    ASSERT_EQ(frame.width, 1080);
    ASSERT_EQ(frame.height, 1920);
    ui_test::OffscreenCanvas::Keep(frame, std::string("gameplay_screen_") + c.name);

    int shown = 0;
    for (const auto& label : screen->gameObject().GetComponentsInChildren<engine::Text>()) {
      SCOPED_TRACE(label->gameObject().name() + " under " + label->transform().parent()->gameObject().name() + ": " +
                   label->text);
      ++shown;
      EXPECT_FALSE(label->text.empty());
      const Rect area = label->rectTransform().ScreenRect();
      EXPECT_GE(area.yMin(), kLayout.canvasHeight - kLayout.topBarHeight) << "inside the top bar";
      const auto [white, total] = WhiteIn(frame, area);
      EXPECT_GT(white, total / 40) << "text pixels inside the label";
      EXPECT_LT(white, total / 2);
      // The word spreads over the label's middle, not only a corner of it.
      const Rect left = Rect::MinMax(area.xMin(), area.yMin(), area.center().x, area.yMax());
      const Rect right = Rect::MinMax(area.center().x, area.yMin(), area.xMax(), area.yMax());
      EXPECT_GT(WhiteIn(frame, left).first, white / 5);
      EXPECT_GT(WhiteIn(frame, right).first, white / 5);
    }
    EXPECT_EQ(shown, c.labels);
    int buttons = 0;
    for (const auto& button : screen->gameObject().GetComponentsInChildren<engine::Button>()) {
      ++buttons;
      EXPECT_LE(engine::RectTransform::Of(button->gameObject()).ScreenRect().yMax(), kLayout.bottomBarHeight) << "inside the bottom bar";
    }
    EXPECT_EQ(buttons, 3);
  }
}

}  // namespace
