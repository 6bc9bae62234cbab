// The game as a whole, played only through the input script from a fresh preference store:
// the splash, the home screen, Play, a won level paid by its victory popup, Next to the
// following level through the quiz, the boss offer after every fourth level with its Play and Skip, a level
// lost on moves with its second chance, and Home from each popup.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_manager.h"
#include "game/screens/level_complete_reward_coin_controller.h"
#include "game/screens/quiz_screen.h"
#include "game/state/common_game_data.h"
#include "scripted_play_fixture.h"

namespace {

using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;

std::string Record(int planeX, int planeZ, const std::string& cars, const std::string& ids) {
  return R"({"PlaneScale":{"x":)" + std::to_string(planeX) + R"(,"y":1,"z":)" + std::to_string(planeZ) +
         R"(},"CarData":[)" + cars + R"(],"CarId":[)" + ids +
         R"(],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";
}
std::string RecordCar(int x, int z, int sx, int sz) {
  return R"({"Position":{"x":)" + std::to_string(x) + R"(,"z":)" + std::to_string(z) + R"(},"Scale":{"x":)" +
         std::to_string(sx) + R"(,"z":)" + std::to_string(sz) + "}}";
}

// A 60 by 80 lot with one horizontal car: one swipe right wins.
const std::string kOneCarBoard = Record(6, 8, RecordCar(-15, 0, 3, 2), "0");

// A 60 by 80 lot: horizontal car 0 bumps vertical car 1 when swiped right; car 1 leaves by
// the top road when swiped up, and then car 0 can go.
const std::string kBumpBoard = Record(6, 8, RecordCar(-15, 0, 3, 2) + "," + RecordCar(20, 5, 2, 3), "0,1");

class WholeGameTest : public e2e::ScriptedPlayTest {
 protected:
  static bool Open(Popup popup) { return PopupOpen(popup); }
  static bool AtHome() {
    return GeneralDataManager::CurrentScreen == Screen::Home && GameManager::Instance->homeScreen &&
           GameManager::Instance->homeScreen->activeSelf() && GeneralDataManager::Instance->currentOpenedPopupList.empty();
  }
  // Taps a button of the popup on top by its object's name.
  void Tap(const std::string& name) { Play("0 tap " + name); }

  // Next on the victory popup, then the quiz answered right and its Next.
  void NextThroughTheQuiz() {
    Tap("Next");
    ASSERT_TRUE(RunUntil([] { return Open(Popup::QuizesPopUp); }, 5)) << "the quiz follows the victory";
    world().Frame();
    auto quiz = world().FindObjectOfType<QuizScreen>();
    ASSERT_TRUE(quiz);
    Tap("Box" + std::to_string(quiz->CorrectBoxIndex()));
    Tap("Next");
  }

  // Wins the one-car lot from the home screen and runs until its victory popup is up.
  void WinOneCarLot(int levelNumber) {
    UseRecord(kOneCarBoard, levelNumber);
    ASSERT_TRUE(StartAtHome(levelNumber));
    ASSERT_TRUE(TapPlay());
    Play("0 swipe car 0 Right");
    ASSERT_TRUE(RunUntil([] { return Open(Popup::LevelCompleteCoinReward); }, 15)) << "no victory popup";
    world().Frame();  // the popup starts in the frame after it was made
  }
};

TEST_F(WholeGameTest, FirstLaunchPlaysTheFirstLevelPaysItsRewardAndGoesOnToTheSecond) {
  CommonGameData::SetCoin(100);
  Launch();
  world().Frame();
  ASSERT_TRUE(GameManager::Instance->IS_SplashScreenEnable()) << "the splash shows at launch";
  ASSERT_TRUE(RunUntil([] { return !GameManager::Instance->IS_SplashScreenEnable(); }, 8)) << "the splash goes";
  ASSERT_TRUE(RunUntil([this] { return AtHome() && world().Find("Play") && !OverlayOn(); }, 10));

  ASSERT_TRUE(TapPlay());
  // The first level's tutorial accepts its three cars in this order.
  Play("0 swipe car 0 Right\n1.5 swipe car 1 Left\n3 swipe car 2 Down", 15);
  ASSERT_TRUE(RunUntil([] { return Open(Popup::LevelCompleteCoinReward); }, 20)) << "no victory popup";
  world().Frame();  // the popup starts in the frame after it was made
  EXPECT_EQ(CommonGameData::LevelNumber(), 1) << "the won level is recorded as the popup opens";
  const int paid = CommonGameData::Coin() - 100;
  EXPECT_GE(paid, 18);
  EXPECT_LE(paid, 24);
  EXPECT_EQ(LinesWith("[GamePlayManager] Level 1 won").size(), 1u);

  // The count-up ends on the reward paid.
  RunSeconds(3);
  const auto popup = LevelCompleteRewardCoinController::Instance();
  ASSERT_TRUE(popup && popup->coinText);
  EXPECT_EQ(popup->coinText->text, "+" + std::to_string(paid)) << "the reward label counts up to the reward";

  NextThroughTheQuiz();
  ASSERT_TRUE(RunUntil([this] { return InPlay(); }, 15)) << "Next plays the second level";
  EXPECT_EQ(LinesWith("[LevelGenerator] Level 2 is ready").size(), 1u);
  EXPECT_FALSE(Open(Popup::LevelCompleteCoinReward));
}

TEST_F(WholeGameTest, TheFourthLevelWonOffersTheBossWhosePlayStartsIt) {
  CommonGameData::SetBossChallengeNumber(1);
  WinOneCarLot(3);
  NextThroughTheQuiz();
  ASSERT_TRUE(RunUntil([] { return Open(Popup::BossChallengeStart); }, 5)) << "the boss offer after level 4";
  Tap("Play");
  ASSERT_TRUE(RunUntil([this] { return InPlay(); }, 15)) << "the boss challenge is played";
  EXPECT_EQ(GameManager::Instance->challengeType, CurrentChallengeType::BossChallenge);
  EXPECT_EQ(CommonGameData::BossChallengeNumber(), 2);
  EXPECT_EQ(LinesWith("[LevelGenerator] Boss challenge 3 is ready").size(), 1u);
  EXPECT_GE(GameManager::Instance->levelOrChallengeCompleteReward, 200);
  EXPECT_LE(GameManager::Instance->levelOrChallengeCompleteReward, 249);
  EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty());
}

TEST_F(WholeGameTest, SkipOnTheBossOfferPlaysTheFifthLevel) {
  WinOneCarLot(3);
  NextThroughTheQuiz();
  ASSERT_TRUE(RunUntil([] { return Open(Popup::BossChallengeStart); }, 5));
  Tap("Skip");
  ASSERT_TRUE(RunUntil([this] { return InPlay() && LinesWith("[LevelGenerator] Level 5 is ready").size() == 1; }, 15));
  EXPECT_EQ(GameManager::Instance->challengeType, CurrentChallengeType::Level);
  EXPECT_EQ(CommonGameData::LevelNumber(), 4);
}

TEST_F(WholeGameTest, ALevelLostOnMovesGivesFiveMoreMovesAndPlayGoesOn) {
  // From level 52 on, moves are limited.
  UseRecord(kBumpBoard, 60);
  ASSERT_TRUE(StartAtHome(60));
  ASSERT_TRUE(TapPlay());
  const int moves = GameManager::Instance->targetMoves;
  ASSERT_GT(moves, 0);
  for (int i = 0; i < moves; ++i) {
    Play("0 swipe car 0 Right");
    ASSERT_TRUE(RunUntilQuiet());
  }
  ASSERT_TRUE(RunUntil([] { return Open(Popup::GameOver); }, 10)) << "out of moves";
  EXPECT_EQ(GameManager::Instance->gameOverReason, GameOverReason::OutOfMoves);

  Tap("WatchVideo");
  ASSERT_TRUE(RunUntil([this] { return InPlay(); }, 5)) << "the second chance resumes play";
  EXPECT_EQ(GameManager::Instance->targetMoves, 5);
  EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty());
  // The same board goes on: car 1 leaves by the top and uses a move.
  Play("0 swipe car 1 Up");
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(GameManager::Instance->targetMoves, 4);
}

TEST_F(WholeGameTest, HomeFromEachPopupReturnsToTheHomeScreen) {
  struct Case {
    const char* name;
    Popup popup;
  };
  for (const Case& c : {Case{"victory", Popup::LevelCompleteCoinReward}, Case{"boss offer", Popup::BossChallengeStart},
                        Case{"game over", Popup::GameOver}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.popup == Popup::GameOver) {
      UseRecord(kBumpBoard, 60);
      ASSERT_TRUE(StartAtHome(60));
      ASSERT_TRUE(TapPlay());
      GameManager::Instance->targetMoves = 1;
      Play("0 swipe car 0 Right");
      ASSERT_TRUE(RunUntil([] { return Open(Popup::GameOver); }, 10));
    } else {
      WinOneCarLot(3);
      if (c.popup == Popup::BossChallengeStart) {
        NextThroughTheQuiz();
        ASSERT_TRUE(RunUntil([] { return Open(Popup::BossChallengeStart); }, 5));
      }
    }
    Tap("Home");
    ASSERT_TRUE(RunUntil([this] { return AtHome() && !OverlayOn(); }, 15)) << "home after the reload";
    EXPECT_EQ(GameManager::Instance->challengeType, CurrentChallengeType::Level);
  }
}

}  // namespace
