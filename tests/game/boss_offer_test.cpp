// The boss-challenge offer in a running game: when it opens, the reward it shows and pays,
// the boss number Play raises (every seventh is giant), Skip on to the next level, the theme
// shop and home, and an offer opened during a boss challenge that must not keep the game in bosses.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/screens/boss_challenge_start_controller.h"
#include "game/state/common_game_data.h"
#include "game/text/localization_manager.h"
#include "end_of_run_fixture.h"

namespace {

using namespace end_of_run_test;

class BossOfferTest : public EndOfRunTest {
 protected:
  static engine::Ref<BossChallengeStartController> Offer() {
    return engine::World::Current().FindObjectOfType<BossChallengeStartController>();
  }
  // The offer opened over the level in play, as the hub opens it, and started.
  void OpenOffer() {
    // The step gives the popup a frame to start before it is looked up. A failed ASSERT here
    // leaves only this helper, so the calling test carries on after it.
    Game().Show_Popup(Popup::BossChallengeStart, true);
    Step();
    ASSERT_TRUE(Offer());
  }
};

TEST_F(BossOfferTest, NextAfterEveryFourthLevelOpensTheOfferAndItsRewardIsWhatTheBossPays) {
  const struct {
    int levelNumber;  // before the win
    bool offered;
  } cases[] = {{3, true}, {4, false}, {7, true}};
  // The win raises the level number first, and the offer depends on the raised one: 3 becomes 4
  // and 7 becomes 8, both multiples of 4, while 4 becomes 5 and gets no offer.
  for (const auto& c : cases) {
    SCOPED_TRACE("level number " + std::to_string(c.levelNumber));
    // The framework sets the fixture up once per test, so each case tears it down and sets it up
    // again by hand to start from a fresh game; the first pass discards the framework's own
    // set-up.
    TearDown();
    SetUp();
    // Both continuations need a board: the next level for the case without an offer, and boss 2
    // for Play, which raises the stored 1.
    UseRecord(kBoard, c.levelNumber + 1);
    UseBossRecord(kBoard, 2);
    auto level = PlayRecord(kBoard, c.levelNumber);
    ASSERT_TRUE(level);
    ASSERT_TRUE(WinBoard());
    Step();
    Game().LevelCompleteNextButtonClick();  // the quiz's Next
    Step();
    EXPECT_EQ(PopupOpen(Popup::BossChallengeStart), c.offered);
    if (!c.offered) {
      ASSERT_TRUE(RunUntilReloaded(level));
      EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
      continue;
    }
    EXPECT_FALSE(PopupOpen(Popup::LevelCompleteCoinReward)) << "the offer takes the victory popup's place";
    const auto offer = Offer();
    ASSERT_TRUE(offer);
    // Kept now because the reward is checked again after the popup has gone and the boss has been
    // won; it lies in the range 200 to 249, so no fixed number can be expected.
    const int reward = offer->_reward;
    EXPECT_GE(reward, 200);
    EXPECT_LE(reward, 249);
    EXPECT_EQ(offer->coinText->text, "+" + std::to_string(reward));
    EXPECT_EQ(offer->PlayText->text, "PLAY");

    ASSERT_TRUE(PressOnPopup("Play"));
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 2) << "the stored 1 is raised and saved at once";
    EXPECT_EQ(Game().challengeType, CurrentChallengeType::BossChallenge);
    EXPECT_EQ(Game().lastSelectedTypeOnBossChallengeStart, CurrentChallengeType::Level);
    ASSERT_TRUE(RunUntilReloaded(level));
    EXPECT_TRUE(NoPopup());
    EXPECT_TRUE(BossLayoutShown());
    EXPECT_TRUE(Game().isGameStart);

    // Read after the reload and just before the boss is won, so the level's own reward cannot
    // count towards the difference.
    const int coins = CommonGameData::Coin();
    ASSERT_TRUE(WinBoard());
    EXPECT_TRUE(PopupOpen(Popup::BossChallengeComplete));
    Step();
    EXPECT_EQ(Game().levelOrChallengeCompleteReward, reward);
    EXPECT_EQ(CommonGameData::Coin(), coins + reward) << "the boss pays what the offer showed";
  }
}

TEST_F(BossOfferTest, PlayRaisesTheStoredBossNumberAndEverySeventhIsAGiantOneWithACountdown) {
  const struct {
    int stored;
    int raised;
    bool giant;
  } cases[] = {{6, 7, true}, {7, 8, false}, {13, 14, true}, {INT_MAX, INT_MAX, false}};  // the last stays at the limit
  // 6 is raised to 7 and 13 to 14, multiples of 7 and so giant. INT_MAX cannot be raised without
  // overflowing an int, so it stays, and it leaves 1 when divided by 7, which makes it an ordinary
  // boss.
  for (const auto& c : cases) {
    SCOPED_TRACE("stored boss number " + std::to_string(c.stored));
    TearDown();
    SetUp();
    CommonGameData::SetBossChallengeNumber(c.stored);
    // The board is stored under the raised number, since that is the boss Play loads.
    UseBossRecord(kBoard, c.raised);
    auto level = PlayRecord(kBoard, 3);
    ASSERT_TRUE(level);
    // No win is played here, so the gameplay screen is hidden by hand before the offer opens.
    Game().Hide_Screen();
    OpenOffer();
    const int reward = Offer()->_reward;
    ASSERT_TRUE(PressOnPopup("Play"));
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), c.raised);
    EXPECT_EQ(Game().currentBossChallengeNumber, c.raised);
    EXPECT_EQ(Game().isGiantBossChallenge, c.giant);
    EXPECT_EQ(Game().levelOrChallengeCompleteReward, reward);
    ASSERT_TRUE(RunUntilReloaded(level));
    Step();
    const auto& parts = GamePlayController::Instance()->parts();
    EXPECT_TRUE(BossLayoutShown());
    // A giant boss shows the countdown in place of the move counter, so exactly one of the two is
    // visible. The target moves and time checked below are the same for both kinds.
    EXPECT_EQ(parts.screenBossChallengeTimerObject->activeInHierarchy(), c.giant);
    EXPECT_EQ(parts.screenBossChallengeMoveTextObj->activeInHierarchy(), !c.giant);
    EXPECT_EQ(Game().targetMoves, 3);
    EXPECT_EQ(Game().targetTime, 8);
    EXPECT_TRUE(Game().isGameStart);

    // The number stays raised whatever comes of the boss.
    Game().StartRoutine(Game().GameOver(0.1f, GameOverReason::HitPerson));
    // Losing the boss must not take back the number, which was saved when Play was pressed.
    ASSERT_TRUE(RunUntil([] { return PopupOpen(Popup::GameOver); }, 3));
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), c.raised);
  }
}

TEST_F(BossOfferTest, SkipGoesOnToTheNextOrdinaryLevel) {
  // Only the next level gets a board here, because Skip must not load a boss.
  UseRecord(kBoard, 4);
  auto level = PlayRecord(kBoard, 3);
  ASSERT_TRUE(level);
  ASSERT_TRUE(WinBoard());
  Step();
  Game().LevelCompleteNextButtonClick();
  Step();
  ASSERT_TRUE(PopupOpen(Popup::BossChallengeStart));
  EXPECT_EQ(Offer()->skipButtonText->text, "SKIP");
  ASSERT_TRUE(PressOnPopup("Skip"));
  ASSERT_TRUE(RunUntilReloaded(level));
  Step();
  EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
  EXPECT_EQ(CommonGameData::LevelNumber(), 4);
  EXPECT_EQ(CommonGameData::BossChallengeNumber(), 1) << "no boss was started";
  EXPECT_TRUE(NoPopup());
  EXPECT_EQ(ScreenCount(), 1);
  EXPECT_FALSE(BossLayoutShown());
  // The text shows one more than the stored level number, which is 4 after the win.
  EXPECT_EQ(GamePlayController::Instance()->parts().onlyLevelLevelText->text, "LEVEL 5");
  EXPECT_TRUE(Game().isGameStart);
}

// After a boss challenge whose number is a multiple of 4 the hub could open the offer with
// the challenge type still BossChallenge: neither button may leave the game stuck in bosses.
TEST_F(BossOfferTest, AnOfferOpenedDuringABossChallengeLeadsBackToTheLevels) {
  const char* const buttons[] = {"Skip", "Play"};
  for (const char* button : buttons) {
    SCOPED_TRACE(button);
    TearDown();
    SetUp();
    CommonGameData::SetBossChallengeNumber(4);
    UseBossRecord(kBoard, 4);
    // Boss 4 is the one in play and boss 5 the one Play goes on to, so both need a board.
    UseBossRecord(kBoard, 5);
    auto level = PlayRecord(kBoard, 6);
    ASSERT_TRUE(level);
    // The board was started as an ordinary level; these fields turn the running game into boss 4
    // with a reward of 210, entered from the levels.
    Game().challengeType = CurrentChallengeType::BossChallenge;
    Game().lastSelectedTypeOnBossChallengeStart = CurrentChallengeType::Level;
    Game().Set_BossChallenge_Data(4, false, 210);
    Game().Hide_Screen();
    OpenOffer();
    ASSERT_NO_THROW(PressOnPopup(button));
    // The current type is BossChallenge when the button is pressed. If Play stored that as the
    // type to return to, the Next after the boss would lead to bosses again instead of levels.
    EXPECT_EQ(Game().lastSelectedTypeOnBossChallengeStart, CurrentChallengeType::Level);
    ASSERT_TRUE(RunUntilReloaded(level));
    Step();
    EXPECT_TRUE(NoPopup());
    EXPECT_TRUE(Game().isGameStart);
    if (std::string(button) == "Skip") {
      EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
      EXPECT_EQ(CommonGameData::BossChallengeNumber(), 4);
      EXPECT_FALSE(BossLayoutShown());
      continue;
    }
    EXPECT_EQ(Game().challengeType, CurrentChallengeType::BossChallenge);
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 5);
    EXPECT_TRUE(BossLayoutShown());
    // That boss won, its Next returns to the levels.
    const auto boss = LevelGenerator::Instance();
    // The boss's generator was fetched before the win so that the wait below has the old one to
    // compare with when the level is loaded.
    ASSERT_TRUE(WinBoard());
    Step();
    Game().LevelCompleteNextButtonClick();
    EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
    ASSERT_TRUE(RunUntilReloaded(boss));
    EXPECT_FALSE(BossLayoutShown());
  }
}

TEST_F(BossOfferTest, ThemeOpensTheShopOverTheOfferAndHomeAndTheBackKeyGoHome) {
  const struct {
    const char* what;
    bool backKey;
  } cases[] = {{"Home button", false}, {"back key", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_TRUE(PlayRecord(kBoard, 3));
    Game().Hide_Screen();
    OpenOffer();
    ASSERT_TRUE(PressOnPopup("Theme"));
    EXPECT_TRUE(PopupOpen(Popup::ThemeSelection));
    EXPECT_TRUE(PopupOpen(Popup::BossChallengeStart)) << "the offer stays below the shop";
    // One call closes only the shop on top; the offer below must still be there for Home or the
    // back key to act on.
    Game().Hide_Popup();  // the shop closed
    ASSERT_TRUE(Offer());
    if (c.backKey) {
      // The key is held for one frame and then released, so the following steps do not see it as
      // still pressed.
      engine::Input::FeedKey(engine::KeyCode::Escape, true);
      Step();
      engine::Input::FeedKey(engine::KeyCode::Escape, false);
    } else {
      ASSERT_TRUE(PressOnPopup("Home"));
    }
    ASSERT_TRUE(RunUntilHome());
    EXPECT_TRUE(NoPopup());
    EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
    // Opening the offer and leaving it does not raise the boss number; that happens on Play.
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 1);
  }
}

}  // namespace
