// The game-over popup in a running game: what it says for each way of losing, the second
// chance on the same board (moves or seconds, once, with play really going on), the fresh try
// of a boss lost by hitting a person, and Retry, Home and the back key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/swipe_targets.h"
#include "game/screens/game_over_pop_controller.h"
#include "game/state/common_game_data.h"
#include "game/text/localization_manager.h"
#include "end_of_run_fixture.h"

namespace {

using namespace end_of_run_test;
using engine::Vector2;

// The tests share one path: put a record in play, lose it by bumps, by the countdown or by
// starting the game-over routine directly, wait for the popup, then press one of its buttons by
// name. What follows is judged from the game state, the counters on the gameplay screen and
// whether the board is the same object or a new one.
class GameOverPopupTest : public EndOfRunTest {
 protected:
  static engine::Ref<GameOverPopController> Popup_() {
    return engine::World::Current().FindObjectOfType<GameOverPopController>();
  }
  bool RunUntilGameOver(double seconds = 20) {
    // Returns false if the popup does not open in time, and also if no popup object is found after
    // the extra step. That step matters because the popup's texts are read straight afterwards.
    if (!RunUntil([] { return PopupOpen(Popup::GameOver); }, seconds)) return false;
    Step();  // the popup starts
    return static_cast<bool>(Popup_());
  }
  // A level of limited moves on kBumpBoard lost by bumping car 0 into car 1 three times.
  engine::Ref<LevelGenerator> LoseLevelOnMoves() {
    auto level = PlayRecord(kBumpBoard, kLimited);
    if (!level) return {};
    for (int i = 0; i < 3; ++i) {
      // Each bump uses up a move although the car stays in the lot. The second of play after it
      // lets the car finish before the next swipe.
      Move(0, SwipeDirection::Left);
      RunSeconds(1);
    }
    // These are EXPECT checks because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(RunUntilGameOver());
    EXPECT_EQ(Game().gameOverReason, GameOverReason::OutOfMoves);
    return level;
  }
  // The play in progress becomes a boss challenge, as its screen shows it.
  void BecomeBossChallenge(int number, bool giant, int seconds) {
    CommonGameData::SetBossChallengeNumber(number);
    Game().challengeType = CurrentChallengeType::BossChallenge;
    Game().Set_BossChallenge_Data(number, giant, 220);
    // The time is set after the challenge data, so the test's own seconds are the ones that stand.
    // Reset_Level comes last because the screen has to be laid out from the values set above it.
    Game().targetTime = seconds;
    GamePlayController::Instance()->Reset_Level();
  }
  void LoseNow(GameOverReason reason) {
    // Starting the routine directly lets a test pick the reason without having to play its way to
    // that loss.
    Game().StartRoutine(Game().GameOver(0.1f, reason));
    ASSERT_TRUE(RunUntilGameOver(3));
  }
  static std::string CounterText(const std::string& pill) {
    const auto& parts = GamePlayController::Instance()->parts();
    // Only the layout that is active is read, so a leftover text in the hidden one cannot satisfy
    // a test. The pill is matched by the name of the text's parent object, and "(none)" makes a
    // missing pill readable in a failed comparison.
    for (const auto& layout : {parts.screenLevel, parts.screenBossChallenge}) {
      if (!layout || !layout->activeInHierarchy()) continue;
      for (const auto& text : layout->GetComponentsInChildren<engine::Text>())
        if (text->transform().parent()->gameObject().name() == pill) return text->text;
    }
    return "(none)";
  }
  // A finger drag on the car from its middle, through the swipe input.
  void DragCar(int index, Vector2 by) {
    const auto point = SwipeTargetPoint(world(), "car " + std::to_string(index));
    ASSERT_TRUE(point) << "car " << index << " is on screen";
    const Vector2 at{std::round(point->x), std::round(point->y)};
    // Press, move and release are each followed by a step, so the swipe input sees them in
    // separate frames, as it would with a real finger.
    engine::Input::FeedPointerDown(at);
    Step();
    engine::Input::FeedPointerMove(at + by);
    Step();
    engine::Input::FeedPointerUp(at + by);
    Step();
  }
  // An object counts as shown only if its parents are active too; a null reference counts as not
  // shown.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
};

TEST_F(GameOverPopupTest, ALevelOutOfMovesGetsFiveMoreOnTheSameBoardOnce) {
  const auto level = LoseLevelOnMoves();
  ASSERT_TRUE(level);
  auto popup = Popup_();
  EXPECT_EQ(Plays("GameOver"), 1);
  EXPECT_EQ(ScreenCount(), 0) << "the game over took the gameplay screen away";
  EXPECT_FALSE(Game().isGameStart);
  EXPECT_EQ(popup->headerText->text, LocalizationManager::Translate("GAME_OVER_OUT_OF_MOVES"));
  EXPECT_EQ(popup->watchVideoText->text, "+5 Moves");
  EXPECT_EQ(popup->levelText->text, "LEVEL 52");
  EXPECT_TRUE(Shown(popup->watchVideoButton));
  EXPECT_TRUE(Shown(popup->retryTextObj));
  EXPECT_FALSE(Shown(popup->challengeTextObj));
  EXPECT_EQ(popup->headerImage->rectTransform().sizeDelta, (Vector2{840, 240})) << "the header at its native size";

  // The opening ends in the highlight of the second-chance button.
  RunSeconds(0.5);
  EXPECT_FALSE(popup->GetComponent<engine::Animator>()->enabled());
  EXPECT_TRUE(popup->watchVideoButtonHighlight->IsPlaying());

  ASSERT_TRUE(PressOnPopup("WatchVideo"));
  EXPECT_TRUE(NoPopup()) << "neither the game over nor a dialogue is left open";
  // A second tap, as a script taps by name, finds no second-chance button: nothing more is given.
  EXPECT_FALSE(world().Find("WatchVideo"));
  Step();
  EXPECT_FALSE(Popup_());
  EXPECT_TRUE(LevelGenerator::Instance() == level.Get()) << "the same board, not a reload";
  EXPECT_EQ(ScreenCount(), 1);
  EXPECT_TRUE(Game().isGameStart);
  EXPECT_EQ(Game().targetMoves, 5);
  EXPECT_EQ(CounterText("MovesPill"), "5 Moves");

  // Play goes on: the stopped cars take swipes from the finger again.
  DragCar(0, {120, 0});  // car 0 out to the right
  // The count of used moves runs on across the second chance, 3 + 1 = 4, while the moves left
  // start from the 5 given and drop to 4.
  EXPECT_EQ(Game().movesUsed, 4) << "three before the game over, one now";
  EXPECT_EQ(Game().targetMoves, 4);
  EXPECT_EQ(CounterText("MovesPill"), "4 Moves");
  RunSeconds(1.5);
  DragCar(1, {0, -120});  // car 1 out downwards
  ASSERT_TRUE(RunUntil([] { return PopupOpen(Popup::LevelCompleteCoinReward); }, 40)) << "and the level can be won";
  // The second drag takes the last of the two moves made since the second chance: 5 - 2 = 3.
  EXPECT_EQ(Game().targetMoves, 3);
}

TEST_F(GameOverPopupTest, AGiantBossOutOfTimeRestartsItsCountdownAtFifteenSeconds) {
  const auto boss = PlayRecord(kBumpBoard, 3);
  ASSERT_TRUE(boss);
  // With only 3 seconds on the clock, the loss comes from the countdown itself, well within the 10
  // seconds allowed for the wait below.
  BecomeBossChallenge(7, true, 3);
  Move(0, SwipeDirection::Left);  // bumps: car 0 stays in the lot, the countdown runs
  ASSERT_TRUE(RunUntilGameOver(10));
  EXPECT_EQ(Game().gameOverReason, GameOverReason::OutOfTime);
  auto popup = Popup_();
  EXPECT_EQ(popup->headerText->text, LocalizationManager::Translate("GAME_OVER_OUT_OF_TIME"));
  EXPECT_EQ(popup->watchVideoText->text, "+15 SECOND");
  EXPECT_EQ(popup->levelText->text, LocalizationManager::Translate("BOSS_CHALLENGE"));
  EXPECT_TRUE(Shown(popup->challengeTextObj));
  EXPECT_EQ(popup->challengeTextObj->GetComponentInChildren<engine::Text>()->text, "SKIP");
  EXPECT_FALSE(Shown(popup->retryTextObj));

  ASSERT_TRUE(PressOnPopup("WatchVideo"));
  Step();
  EXPECT_TRUE(NoPopup());
  EXPECT_TRUE(LevelGenerator::Instance() == boss.Get());
  EXPECT_EQ(Game().targetTime, 15);
  EXPECT_EQ(CounterText("TimerPill"), "00:15");
  // Two seconds pass without a move, which would bring a running countdown below 15.
  RunSeconds(2);
  EXPECT_EQ(Game().targetTime, 15) << "the countdown waits for the next move";
  DragCar(0, {120, 0});
  EXPECT_EQ(CounterText("TimerPill"), "00:14") << "and starts again at 15 with it";
  EXPECT_EQ(CommonGameData::BossChallengeNumber(), 7);
}

TEST_F(GameOverPopupTest, HittingAPersonRetriesABossButGivesALevelNoSecondChance) {
  const struct {
    const char* what;
    bool boss;
    const char* caption;
    const char* button;  // what reloads
  } cases[] = {
      {"boss challenge", true, "RETRY", "WatchVideo"},
      {"level", false, "SKIP LEVEL", "Retry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh game, so the fixture is taken down and set up again by hand. The
    // order keeps the calls paired with the SetUp that gtest runs before the body and the TearDown
    // it runs after.
    TearDown();
    SetUp();
    // The record for boss 9 is put in place before play, because retrying the boss loads its board
    // again.
    UseBossRecord(kBoard, 9);
    const auto play = PlayRecord(kBoard, 12);
    ASSERT_TRUE(play);
    if (c.boss) BecomeBossChallenge(9, false, 8);
    LoseNow(GameOverReason::HitPerson);
    auto popup = Popup_();
    EXPECT_EQ(popup->headerText->text, LocalizationManager::Translate("GAME_OVER_HIT_PERSON"));
    EXPECT_EQ(popup->watchVideoText->text, c.caption);
    // The caption is set in both cases, but in a level the button that carries it stays hidden.
    EXPECT_EQ(Shown(popup->watchVideoButton), c.boss) << "no second chance in a level";

    ASSERT_TRUE(PressOnPopup(c.button));
    ASSERT_TRUE(RunUntilReloaded(play));
    Step();
    EXPECT_TRUE(NoPopup());
    EXPECT_EQ(ScreenCount(), 1);
    EXPECT_TRUE(Game().isGameStart);
    EXPECT_EQ(CommonGameData::LevelNumber(), 12);
    EXPECT_EQ(BossLayoutShown(), c.boss);
    EXPECT_EQ(Game().challengeType, c.boss ? CurrentChallengeType::BossChallenge : CurrentChallengeType::Level);
    // The level case never sets a boss, so the saved number reads 1 while the game's current
    // number reads 0.
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), c.boss ? 9 : 1) << "the same boss again";
    EXPECT_EQ(Game().currentBossChallengeNumber, c.boss ? 9 : 0);
  }
}

TEST_F(GameOverPopupTest, RetryAfterALostBossPlaysTheLevelAndHomeAndTheBackKeyGoHomeAsALevel) {
  const struct {
    const char* what;
    const char* button;  // nullptr: the back key
    bool home;
  } cases[] = {{"Retry", "Retry", false}, {"Home", "Home", true}, {"back key", nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const auto play = PlayRecord(kBoard, 12);
    ASSERT_TRUE(play);
    BecomeBossChallenge(9, false, 8);
    LoseNow(GameOverReason::OutOfMoves);
    if (c.button) {
      ASSERT_TRUE(PressOnPopup(c.button));
    } else {
      // The key is held for one step before it is released, so a frame sees it down.
      engine::Input::FeedKey(engine::KeyCode::Escape, true);
      Step();
      engine::Input::FeedKey(engine::KeyCode::Escape, false);
    }
    // This is checked before waiting for the reload or the home screen: leaving the lost boss
    // turns the play back into a level at once.
    EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
    if (c.home) {
      ASSERT_TRUE(RunUntilHome());
      EXPECT_EQ(ScreenCount(), 0);
    } else {
      ASSERT_TRUE(RunUntilReloaded(play));
      Step();
      EXPECT_FALSE(BossLayoutShown());
      // The label shows one more than the stored level number, so level number 12 reads "LEVEL
      // 13".
      EXPECT_EQ(GamePlayController::Instance()->parts().onlyLevelLevelText->text, "LEVEL 13");
      EXPECT_TRUE(Game().isGameStart);
    }
    EXPECT_TRUE(NoPopup());
    EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
    // Losing the boss and leaving the popup in any of the three ways must not advance the level.
    EXPECT_EQ(CommonGameData::LevelNumber(), 12);
  }
}

}  // namespace
