// The boss-challenge offer and the game-over popup drawn offscreen at 1080 x 1920 over a
// level in play, in English, French and Hebrew: every shown label has its text inside its own
// rectangle, French labels switch to the French font, and the card stays on screen. Skips
// when the machine cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/screens/boss_challenge_start_controller.h"
#include "game/screens/game_over_pop_controller.h"
#include "end_of_run_fixture.h"
#include "offscreen_canvas.h"

namespace {

using namespace end_of_run_test;

class EndOfRunPopupsRenderTest : public EndOfRunTest {
 protected:
  void TearDown() override {
    EndOfRunTest::TearDown();
    canvas_.Close();
  }
  ui_test::OffscreenCanvas canvas_;
};

TEST_F(EndOfRunPopupsRenderTest, EveryLabelShowsItsTextInsideItsBoxInEveryLanguage) {
  enum class Shown { Offer, LevelOutOfMoves, BossHitPerson };
  const struct {
    const char* name;
    Shown shown;
    int labels;  // shown labels
  } popups[] = {
      {"boss_offer", Shown::Offer, 4},
      {"game_over_level_moves", Shown::LevelOutOfMoves, 3},  // title, reason, second chance
      {"game_over_boss_hit", Shown::BossHitPerson, 4},       // and the SKIP of the retry button
  };
  const struct {
    const char* name;
    GameLanguage language;
  } languages[] = {{"english", GameLanguage::English}, {"french", GameLanguage::French}, {"hebrew", GameLanguage::Hebrew}};

  for (const auto& popup : popups)
    for (const auto& language : languages) {
      const std::string name = std::string(popup.name) + "_" + language.name;
      SCOPED_TRACE(name);
      TearDown();
      SetUp();
      GeneralDataManager::SetSelectedLanguage(language.language);
      ASSERT_TRUE(PlayRecord(kBoard, kLimited));
      // As the win or the loss leaves it: the launch splash long gone, the gameplay screen too.
      if (Game().splashScreen) Game().splashScreen->SetActive(false);
      Game().Hide_Screen();
      Popup kind = Popup::BossChallengeStart;
      if (popup.shown != Shown::Offer) {
        kind = Popup::GameOver;
        const bool boss = popup.shown == Shown::BossHitPerson;
        Game().challengeType = boss ? CurrentChallengeType::BossChallenge : CurrentChallengeType::Level;
        Game().gameOverReason = boss ? GameOverReason::HitPerson : GameOverReason::OutOfMoves;
      }
      Game().Show_Popup(kind, true);
      RunSeconds(0.6);  // the opening has ended
      // Drawn from here on only: the software renderer is slow at this size.
      if (const std::string why = canvas_.Open(world()); !why.empty())
        GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
      Step();
      const engine::Texture frame = canvas_.Read();
      ui_test::OffscreenCanvas::Keep(frame, name);

      const auto root = GeneralDataManager::ActivePopUpObj;
      ASSERT_TRUE(root);
      int shown = 0;
      for (const auto& label : root->GetComponentsInChildren<engine::Text>()) {
        ++shown;
        ui_test::OffscreenCanvas::ExpectTextInside(frame, *label);
      }
      EXPECT_EQ(shown, popup.labels);

      const auto card = root->transform().Find("Card");
      ASSERT_TRUE(card);
      const engine::Rect area = engine::RectTransform::Of(card->gameObject()).ScreenRect();
      EXPECT_GE(area.xMin(), 0);
      EXPECT_LE(area.xMax(), ui_test::OffscreenCanvas::kWidth);
      EXPECT_GE(area.yMin(), 0);
      EXPECT_LE(area.yMax() + 130, ui_test::OffscreenCanvas::kHeight) << "room for the ribbon over the card";

      // French switches the words the Part names to the French font.
      const bool french = language.language == GameLanguage::French;
      const std::string arial = Game().Arial;
      if (auto offer = root->GetComponent<BossChallengeStartController>()) {
        EXPECT_EQ(offer->rewardText->font.name == arial, french);
      } else if (auto over = root->GetComponent<GameOverPopController>()) {
        EXPECT_EQ(over->headerText->font.name == arial, french);
        EXPECT_EQ(over->levelText->font.name == arial, french);
      }
    }
}

}  // namespace
