// The victory popups drawn offscreen at 1080 x 1920 after their celebration, in English, French
// and Hebrew: every label shows its text inside its own rectangle and the card stays on screen.
// Skips when the machine cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/screens/boss_challenge_complete_controller.h"
#include "game/screens/level_complete_reward_coin_controller.h"
#include "game/state/general_data_manager.h"
#include "offscreen_canvas.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using Popup = GeneralDataManager::Popup;

// One car with its front at x 0 and nothing between it and the left road, so a single left swipe
// is enough to win the board.
const char* const kOneCar =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}}],)"
    R"("CarId":[0],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":30})";

class VictoryPopupRenderTest : public play_test::PlayTest {
 protected:
  // Drawing every frame offscreen is slow, so the canvas opens only for the frames looked at.
  // Empty when open, else why not.
  std::string OpenCanvas() {
    // Safe to ask for again: once open, it stays open until TearDown and a further call returns
    // empty at once.
    if (open_) return {};
    const std::string why = canvas_.Open(world());
    open_ = why.empty();
    return why;
  }
  void TearDown() override {
    // The chosen language is static state and would carry over into later tests, so it is set back
    // while the game is still up.
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
    canvas_.Close();
    // The test calls TearDown between its cases, so the flag has to fall too, or the next case
    // would read a canvas that was never opened on its own world.
    open_ = false;
  }
  static bool PopupOpen(Popup kind) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), kind) != list.end();
  }

  // Every label of the popup, the double reward's caption too, inside its box and the card.
  template <class Controller>
  void ExpectLabelsInside(const engine::Texture& frame, Controller& popup) {
    const engine::Rect card =
        engine::RectTransform::Of(popup.transform().Find("Card")->gameObject()).ScreenRect();
    EXPECT_GE(card.yMin(), 0);
    EXPECT_LE(card.yMax(), ui_test::OffscreenCanvas::kHeight);
    // The controller has no field for this caption, so it is found by its path. The word template
    // is needed because the type of popup depends on the template parameter.
    const auto caption =
        popup.transform().Find("Card/DoubleReward/Text")->gameObject().template GetComponent<engine::Text>();
    std::vector<const engine::Text*> labels = {popup.levelText.Get(), popup.coinText.Get(), popup.nextButtonText.Get(),
                                               popup.Victorytext.Get()};
    for (const engine::Text* label : labels) {
      ASSERT_TRUE(label);
      ui_test::OffscreenCanvas::ExpectTextInside(frame, *label);
      const engine::Rect area = label->rectTransform().ScreenRect();
      // Both rectangles have sides along the axes, so two opposite corners inside the card mean
      // that the whole label is inside.
      EXPECT_TRUE(card.Contains(area.min()) && card.Contains(area.max())) << label->gameObject().name();
    }
    ui_test::OffscreenCanvas::ExpectTextInside(frame, *caption);
  }

  ui_test::OffscreenCanvas canvas_;
  bool open_ = false;
};

TEST_F(VictoryPopupRenderTest, EveryLabelSitsInsideItsBoxAfterTheCelebration) {
  const struct {
    const char* name;
    GameLanguage language;
    bool boss;
  } cases[] = {
      {"level_english", GameLanguage::English, false}, {"level_french", GameLanguage::French, false},
      {"level_hebrew", GameLanguage::Hebrew, false},   {"boss_english", GameLanguage::English, true},
      {"boss_french", GameLanguage::French, true},     {"boss_hebrew", GameLanguage::Hebrew, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Set before the level is played, so the popup made later already finds the language.
    GeneralDataManager::SetSelectedLanguage(c.language);
    ASSERT_TRUE(PlayRecord(kOneCar, 41));
    if (auto splash = GameManager::Instance->splashScreen) splash->SetActive(false);  // as after the launch
    // Set after the board is loaded and before the car leaves, because the win reads it to choose
    // between the two popups.
    if (c.boss) GameManager::Instance->challengeType = CurrentChallengeType::BossChallenge;
    Swipe(0, SwipeDirection::Left);
    const Popup kind = c.boss ? Popup::BossChallengeComplete : Popup::LevelCompleteCoinReward;
    ASSERT_TRUE(RunUntil([&] { return PopupOpen(kind); }, 20));
    if (c.language == GameLanguage::English) {
      RunSeconds(0.9);  // the car on its way
      // GTEST_SKIP returns from the function it stands in, so it is here and not in OpenCanvas. It
      // ends the whole test, including the cases still to come.
      if (const std::string why = OpenCanvas(); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context: " << why;
      world().RunFrames(2);
      ui_test::OffscreenCanvas::Keep(canvas_.Read(), std::string("victory_popup_") + c.name + "_driving");
    }
    // Measured from the popup's opening this gives 2.7 s, and about 3.6 s in English, where the
    // picture on the way has already taken 0.9 s.
    RunSeconds(2.7);
    if (const std::string why = OpenCanvas(); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context: " << why;
    // The canvas may have been opened only just now, so one frame has to be drawn before there is
    // anything to read.
    world().Frame();
    const engine::Texture frame = canvas_.Read();
    ASSERT_EQ(frame.width, ui_test::OffscreenCanvas::kWidth);
    ASSERT_EQ(frame.height, ui_test::OffscreenCanvas::kHeight);
    ui_test::OffscreenCanvas::Keep(frame, std::string("victory_popup_") + c.name);
    if (c.boss) {
      auto popup = world().FindObjectOfType<BossChallengeCompleteController>();
      ASSERT_TRUE(popup);
      // Both controllers name their labels alike, so one template checks either of them.
      ExpectLabelsInside(frame, *popup);
    } else {
      auto popup = world().FindObjectOfType<LevelCompleteRewardCoinController>();
      ASSERT_TRUE(popup);
      ExpectLabelsInside(frame, *popup);
    }
  }
}

}  // namespace
