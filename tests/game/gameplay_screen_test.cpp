// The gameplay screen in play: its labels and panels by play and language, the moves it counts
// and the out-of-moves ending, the giant boss countdown, and its buttons and their gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/screens/home_screen_controller.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"
#include "play_fixture.h"

namespace {

using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;
using GameLanguage = GeneralDataManager::GameLanguage;

// A horizontal car 0 (30 long) at (15, 15) and a vertical car 1 at (-15, -20), each with a free
// way to the road in both directions along its axis. Three moves, eight seconds.
const char* const kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

// Car 1 stands upright in car 0's way to the left: car 0 swiped Left bumps into it.
const char* const kBumpBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":15},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

// kBoard with a record that gives no moves at all.
const char* const kNoMovesBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":0})";

// This level and the next sit on either side of the point where moves begin to count. Tests that
// run both would notice the limit starting one level early or one level late.
constexpr int kUnlimited = 50;  // the last level number (label 51) whose moves do not count
constexpr int kLimited = 51;    // label 52: moves count

// The helpers look the game, screen and cars up again on each call instead of keeping them,
// because many tests rebuild the whole game inside a loop and some reload the play scene. A
// reference taken from Parts() belongs to the screen of that moment, so fetch it again after a
// reload.
class GamePlayScreenTest : public play_test::PlayTest {
 protected:
  void TearDown() override {
    // The language goes back to English while the game is still up, so a case that ends in French
    // or Hebrew does not hand its language on to the next one.
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
  }

  static GameManager& Game() { return *GameManager::Instance; }
  // This function shares its name with the Screen alias above. Both work inside the tests:
  // Screen() finds this function, while Screen::Home finds the enum, since the lookup of a name
  // before :: ignores functions.
  static engine::Ref<GamePlayController> Screen() { return GamePlayController::Instance(); }
  static const GamePlayController::Parts& Parts() { return Screen()->parts(); }
  // A missing object counts as not shown, and so does an active object under a switched-off
  // parent.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  static std::string MovesLine() { return CounterText("MovesPill"); }
  static std::string TimerLine() { return CounterText("TimerPill"); }
  // The text of the active layout's pill of that name.
  static std::string CounterText(const std::string& pill) {
    // Only the layout that is on is searched, and a text counts only if its direct parent carries
    // the pill's name and it is itself visible. When nothing matches, the result is "(none)", so a
    // comparison fails with a readable value instead of a crash.
    for (const auto& layout : {Parts().screenLevel, Parts().screenBossChallenge}) {
      if (!Shown(layout)) continue;
      for (const auto& text : layout->GetComponentsInChildren<engine::Text>())
        if (text->transform().parent()->gameObject().name() == pill && text->gameObject().activeInHierarchy())
          return text->text;
    }
    return "(none)";
  }
  static bool PopupOpen(Popup kind) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), kind) != list.end();
  }
  // Presses the active layout's button of that name as a click would.
  static void Press(const std::string& name) {
    // Both layouts can own a button of the same name, Reset for one, so the hidden layout is
    // skipped to press the one a player would see.
    for (const auto& layout : {Parts().screenLevel, Parts().screenBossChallenge}) {
      if (!Shown(layout)) continue;
      if (auto* found = layout->transform().Find(name)) {
        auto button = found->gameObject().GetComponent<engine::Button>();
        // An ASSERT in a helper leaves only the helper. The test itself carries on, with its
        // failure already recorded.
        ASSERT_TRUE(button) << name;
        button->Press();
        return;
      }
    }
    ADD_FAILURE() << "no button " << name << " on the active layout";
  }
  // A swipe as the swipe input hands it to the move rules.
  static void Move(int index, SwipeDirection swipe) {
    auto car = Car(index);
    ASSERT_TRUE(car) << "car " << index;
    // The direction is given twice, as the swipe input's current state and as the argument, so
    // code that reads either one sees the same swipe.
    TouchDetectController::Inst->currentSwipeDirection = swipe;
    GamePlayManager::Instance()->MoveVehicle(*car, swipe);
  }
  // The play in progress becomes a boss challenge of the given seconds, as its screen shows it.
  void BecomeBossChallenge(bool giant, int seconds, int moves = 5) {
    // The board stays the one PlayRecord loaded; only the kind of play changes. The fields must be
    // set before Reset_Level, which makes the screen choose its layout and counters from them.
    Game().challengeType = CurrentChallengeType::BossChallenge;
    Game().isGiantBossChallenge = giant;
    Game().targetTime = seconds;
    Game().targetMoves = moves;
    Screen()->Reset_Level();
  }
  // Runs until a new play scene has been built after a reload and its overlay is gone.
  bool RunUntilReloaded(const engine::Ref<LevelGenerator>& before) {
    return RunUntil(
        [&] {
          // The old builder is already built, and the overlay may not be up yet right after a
          // press. Without the comparison with the earlier builder the wait could therefore end at
          // once on the old scene.
          auto builder = LevelGenerator::Instance();
          return builder && !(builder == before) && builder->IsBuilt() && !OverlayOn();
        },
        15);
  }
  static int ScreenCount() {
    // The whole world is searched, so an old screen left beside the new one gives 2, which
    // Instance() alone would not reveal.
    return static_cast<int>(engine::World::Current().FindObjectsOfType<GamePlayController>().size());
  }
};

TEST_F(GamePlayScreenTest, LabelsAndPanelsFollowThePlayAndTheLanguage) {
  // Level numbers count from zero and labels from one, so 7 is shown as 8. An empty onlyLevel or
  // moveLevel skips that text check, and the panel flags cover what is hidden. An empty moves text
  // on a row with the moves panel means 3 followed by the translated word.
  const struct {
    GameLanguage language;
    int levelNumber;
    bool movesPanel;
    std::string onlyLevel, moveLevel, moves;  // the labels shown ("" where hidden)
  } cases[] = {
      {GameLanguage::English, kUnlimited, false, "LEVEL 51", "", ""},
      {GameLanguage::English, kLimited, true, "", "LEVEL 52", "3 Moves"},
      {GameLanguage::French, kLimited, true, "", "NIVEAU 52", "3 Coups"},
      {GameLanguage::Hebrew, 7, false, "8@ ", "", ""},  // @: the word in the selected language
      {GameLanguage::Hebrew, kLimited, true, "", "@ 52", ""},
  };
  const auto withWord = [](std::string text) {
    // This must run after the row's language is selected, because Translate answers in the current
    // language. For level number 7 in Hebrew, "8@ " becomes 8, the Hebrew word and a space, with
    // nothing between number and word.
    if (const auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, LocalizationManager::Translate("LEVEL"));
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("language " + std::to_string(static_cast<int>(c.language)) + " level " +
                 std::to_string(c.levelNumber));
    // Each row gets a fresh game. The framework has already called SetUp once and will call
    // TearDown once more at the end, so inside the loop the order is TearDown first, then SetUp,
    // to keep the calls paired.
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(c.language);
    ASSERT_TRUE(PlayRecord(kBoard, c.levelNumber));
    EXPECT_TRUE(Shown(Parts().screenLevel));
    EXPECT_FALSE(Shown(Parts().screenBossChallenge));
    EXPECT_EQ(Shown(Parts().screenLevelMoveObj), c.movesPanel);
    EXPECT_EQ(Shown(Parts().screenLevelOnlyLevelObj), !c.movesPanel);
    if (!c.onlyLevel.empty()) {
      EXPECT_EQ(Parts().onlyLevelLevelText->text, withWord(c.onlyLevel)) << "number first in Hebrew";
    }
    if (!c.moveLevel.empty()) {
      EXPECT_EQ(Parts().moveLevelLevelText->text, withWord(c.moveLevel)) << "word first";
    }
    const std::string movesWord = LocalizationManager::Translate("MOVES");
    if (c.movesPanel) {
      EXPECT_EQ(MovesLine(), c.moves.empty() ? "3 " + movesWord : c.moves) << "number first";
    }
    const std::string font = Parts().moveLevelLevelText->font.name;
    // Comparing the two truth values checks both directions: French must use the Arial font, and
    // the other languages in the table must not.
    EXPECT_EQ(font == Game().Arial, c.language == GameLanguage::French);
  }
  // The boss title in Hebrew, on the boss layout.
  BecomeBossChallenge(false, 0);
  // The last row left the game in Hebrew, so the boss title below is checked in that language
  // without another rebuild.
  EXPECT_FALSE(Shown(Parts().screenLevel));
  EXPECT_TRUE(Shown(Parts().screenBossChallenge));
  EXPECT_EQ(Parts().bossChallengeText->text, LocalizationManager::Translate("BOSS_CHALLENGE"));
  // The comparison above would also hold if both sides were just the lookup key. This one makes
  // sure that a real title is shown.
  EXPECT_NE(Parts().bossChallengeText->text, "BOSS_CHALLENGE");
}

TEST_F(GamePlayScreenTest, AcceptedSwipesLowerTheMovesLineFromLevel52OnOnly) {
  for (const int levelNumber : {kUnlimited, kLimited}) {
    SCOPED_TRACE("level number " + std::to_string(levelNumber));
    TearDown();
    SetUp();
    ASSERT_TRUE(PlayRecord(kBoard, levelNumber));
    // With label 52 the limit goes 3, 3, 2, 1 over the three swipes, as the first is refused. With
    // label 51 it stays at 3 throughout.
    const bool counts = levelNumber == kLimited;
    Move(0, SwipeDirection::Up);  // across car 0's axis: no move
    EXPECT_EQ(Game().targetMoves, 3);
    Move(0, SwipeDirection::Left);
    EXPECT_EQ(Game().targetMoves, counts ? 2 : 3);
    if (counts) {
      EXPECT_EQ(MovesLine(), "2 Moves");
    }
    Move(1, SwipeDirection::Down);
    EXPECT_EQ(Game().targetMoves, counts ? 1 : 3);
    if (counts) {
      EXPECT_EQ(MovesLine(), "1 Moves");
    }
    // Used moves are counted on both levels, even where the limit is not lowered. Three swipes
    // were made, and the refused one is not among the 2.
    EXPECT_EQ(Game().movesUsed, 2);
  }
}

TEST_F(GamePlayScreenTest, OutOfMovesEndsTheLevelOnceNoCarIsOnTheRoad) {
  const struct {
    const char* what;
    const char* board;
    std::vector<std::pair<int, SwipeDirection>> moves;  // the last one uses the last move
    bool onTheRoadFirst;  // the last move sends a car to the road
    bool gameOver;
  } cases[] = {
      {"last move to the road, a car left in the lot", kBoard, {{0, SwipeDirection::Left}}, true, true},
      {"last move bumps", kBumpBoard, {{0, SwipeDirection::Left}}, false, true},
      {"last move wins", kBoard, {{0, SwipeDirection::Left}, {1, SwipeDirection::Down}}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_TRUE(PlayRecord(c.board, kLimited));
    // The limit is set to the number of swipes in the row, so the last swipe listed spends the
    // last move: 1 for the first two rows, 2 for the winning one. Set_Move_Time_Data then brings
    // the moves line up to date with the changed value.
    Game().targetMoves = static_cast<int>(c.moves.size());
    Screen()->Set_Move_Time_Data();
    for (const auto& [car, swipe] : c.moves) {
      // This is checked before the last swipe too: with one move left, play must still be open.
      ASSERT_TRUE(GamePlayManager::Is_Move_Available());
      Move(car, swipe);
    }
    EXPECT_EQ(Game().targetMoves, 0);
    EXPECT_EQ(MovesLine(), "0 Moves");
    EXPECT_FALSE(GamePlayManager::Is_Move_Available()) << "input is refused at 0 moves";
    if (c.onTheRoadFirst) {
      // At this point the lost row and the won row look the same, with no moves left and a car on
      // the road. The game cannot tell them apart until that car has gone, so half a second later
      // it must still be running.
      ASSERT_TRUE(RunUntil([&] { return Car(c.moves.back().first)->Get_Current_CarState() != CarState::OnField; }, 2));
      RunSeconds(0.5);
      EXPECT_TRUE(Game().isGameStart) << "no game over while a car is on the road";
      EXPECT_FALSE(PopupOpen(Popup::GameOver));
    } else {
      // A car that bumps stays in the lot, so there is nothing to wait for. A single step ends the
      // play, and the popup follows after its short delay, which 0.15 s is enough to cover.
      Step();
      EXPECT_FALSE(Game().isGameStart) << "the game over is asked for at once";
      EXPECT_EQ(Game().gameOverReason, GameOverReason::OutOfMoves);
      RunSeconds(0.15);
      EXPECT_TRUE(PopupOpen(Popup::GameOver)) << "after its 0.1 s delay";
    }
    // The wait stops at whichever ending comes first, and its result can be ignored: if neither
    // popup opens, one of the next two checks fails.
    RunUntil([] { return PopupOpen(Popup::GameOver) || PopupOpen(Popup::LevelCompleteCoinReward); }, 40);
    EXPECT_EQ(PopupOpen(Popup::GameOver), c.gameOver);
    EXPECT_EQ(PopupOpen(Popup::LevelCompleteCoinReward), !c.gameOver);
    if (c.gameOver) {
      EXPECT_EQ(Game().gameOverReason, GameOverReason::OutOfMoves);
    }
    EXPECT_FALSE(GamePlayController::Exists()) << "the ending takes the screen away";
  }
}

TEST_F(GamePlayScreenTest, ARecordWithNoMovesStillGivesOne) {
  ASSERT_TRUE(PlayRecord(kNoMovesBoard, kLimited));
  // This board differs from kBoard only in a ChallengeTimeMultiplier of 0 instead of 3, and it
  // still gives 1 move. With a limit of 0 Is_Move_Available would be false from the start and the
  // level could not be played.
  EXPECT_EQ(Game().targetMoves, 1);
  EXPECT_EQ(MovesLine(), "1 Moves");
  ASSERT_TRUE(GamePlayManager::Is_Move_Available());
  Move(0, SwipeDirection::Left);
  EXPECT_EQ(Game().movesUsed, 1);
  EXPECT_TRUE(RunUntil([] { return PopupOpen(Popup::GameOver); }, 40)) << "then out of moves";
}

TEST_F(GamePlayScreenTest, TheGiantBossCountdownRunsFromTheFirstMoveUntilTheLotIsClear) {
  ASSERT_TRUE(PlayRecord(kBoard));
  BecomeBossChallenge(true, 78);
  EXPECT_TRUE(Shown(Parts().screenBossChallengeTimerObject));
  EXPECT_FALSE(Shown(Parts().screenBossChallengeMoveTextObj));
  // The 78 seconds are shown as minutes and seconds, 60 + 18.
  EXPECT_EQ(TimerLine(), "01:18");
  RunSeconds(2);
  EXPECT_EQ(Game().targetTime, 78) << "no time passes before the first move";

  Move(0, SwipeDirection::Up);  // refused by the car's axis
  Step();
  EXPECT_EQ(TimerLine(), "01:18");
  Move(0, SwipeDirection::Left);
  Step();
  EXPECT_EQ(TimerLine(), "01:17") << "the first accepted move takes a second off at once";
  EXPECT_EQ(Game().targetMoves, 5) << "a giant challenge counts no moves";
  RunSeconds(10.5);
  // The first move took 78 to 77 at once, and ten whole seconds have passed since, which leaves
  // 67. The extra half second keeps the check away from the moment of a tick.
  EXPECT_EQ(Game().targetTime, 67) << "car 1 is still in the lot";

  // Lost: nothing more is played.
  RunUntil([] { return PopupOpen(Popup::GameOver); }, 70);
  // The 67 seconds left fit into the wait of 70, so the countdown reaches zero by itself.
  EXPECT_TRUE(PopupOpen(Popup::GameOver));
  EXPECT_EQ(Game().gameOverReason, GameOverReason::OutOfTime);
  EXPECT_EQ(Game().targetTime, 0);
}

TEST_F(GamePlayScreenTest, AGiantBossChallengeWonInTimeStopsTheCountdown) {
  ASSERT_TRUE(PlayRecord(kBoard));
  BecomeBossChallenge(true, 10);
  Move(0, SwipeDirection::Left);
  RunSeconds(1.5);
  Move(1, SwipeDirection::Down);
  const auto counters = Screen()->GetMoveTimeController();
  EXPECT_TRUE(counters->IsCountingDown()) << "car 1 is still sliding in the lot";
  ASSERT_TRUE(RunUntil([&] { return !counters->IsCountingDown(); }, 1)) << "stopped once car 1 reaches the road";
  EXPECT_NE(Car(1)->Get_Current_CarState(), CarState::OnField);
  const int left = Game().targetTime;
  // The first move leaves 9 of the 10 seconds and the tick one second later leaves 8. Stopping
  // promptly when car 1 reaches the road therefore leaves well over 5.
  EXPECT_GT(left, 5);
  ASSERT_TRUE(RunUntil([] { return PopupOpen(Popup::BossChallengeComplete); }, 40));
  // The trip along the road takes time before the popup opens, so a countdown still running would
  // show here as a smaller number.
  EXPECT_EQ(Game().targetTime, left) << "the road time is not counted";
  EXPECT_FALSE(PopupOpen(Popup::GameOver));
}

TEST_F(GamePlayScreenTest, ACountdownSwitchedOffAndOnTicksOnce) {
  ASSERT_TRUE(PlayRecord(kBumpBoard));  // car 0 swiped Left bumps and stays in the lot
  BecomeBossChallenge(true, 60);
  Move(0, SwipeDirection::Left);
  RunSeconds(1.5);
  const auto counters = Screen()->GetMoveTimeController();
  ASSERT_TRUE(counters->IsCountingDown());
  Parts().screenBossChallenge->SetActive(false);
  EXPECT_FALSE(counters->IsCountingDown());
  Parts().screenBossChallenge->SetActive(true);
  EXPECT_FALSE(counters->IsCountingDown());
  const int before = Game().targetTime;
  Move(0, SwipeDirection::Left);  // starts it again
  EXPECT_TRUE(counters->IsCountingDown());
  RunSeconds(3.5);
  // From 60, the first swipe gives 59 and a tick gives 58, which is the value kept in before. The
  // second swipe takes one off at once and three more go in 3.5 s, so 54 remains. If the old
  // countdown had come back beside the new one, the drop would be larger than 4.
  EXPECT_EQ(Game().targetTime, before - 4) << "one tick at once, then one a second";
}

TEST_F(GamePlayScreenTest, ResetStartsANewAttemptWithANewScreenAndNoOldCountdown) {
  const struct {
    const char* what;
    bool giant;
  } cases[] = {{"limited level", false}, {"giant boss challenge", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto builder = PlayRecord(kBoard, kLimited);
    ASSERT_TRUE(builder);
    if (c.giant) BecomeBossChallenge(true, 60);
    const auto oldScreen = Screen();
    // One move is spent and, in the giant case, the countdown is started, so the reset has
    // something to undo.
    Move(0, SwipeDirection::Left);
    RunSeconds(1.5);
    Press("Reset");
    EXPECT_FALSE(oldScreen->GetMoveTimeController()->IsCountingDown()) << "the old countdown ends with the press";
    ASSERT_TRUE(RunUntilReloaded(builder));
    EXPECT_EQ(ScreenCount(), 1);
    ASSERT_TRUE(Screen());
    EXPECT_FALSE(Screen() == oldScreen.Get()) << "a new gameplay screen";
    EXPECT_TRUE(Game().isGameStart);
    EXPECT_EQ(Game().movesUsed, 0);
    const int moves = Game().targetMoves, seconds = Game().targetTime;
    // Three seconds are long enough for a countdown left over from the old attempt to tick and
    // change the time.
    RunSeconds(3);
    EXPECT_EQ(Game().targetTime, seconds) << "no countdown before the new attempt's first move";
    EXPECT_FALSE(Screen()->GetMoveTimeController()->IsCountingDown());
    // The boss numbers came from BecomeBossChallenge and not from the board's record, so only the
    // level's return to 3 moves and to its starting board is checked.
    if (!c.giant) {
      EXPECT_EQ(moves, 3);
      EXPECT_EQ(MovesLine(), "3 Moves");
      EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField) << "the board is back at its start";
    }
  }
}

TEST_F(GamePlayScreenTest, PauseShowsHomeOverTheSameBoardAndPlayGoesOn) {
  auto builder = PlayRecord(kBoard, kLimited);
  ASSERT_TRUE(builder);
  Move(0, SwipeDirection::Left);
  const auto oldScreen = Screen();
  Press("Pause");
  Step();
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Home);
  EXPECT_FALSE(oldScreen) << "the screen is destroyed";
  EXPECT_TRUE(GameManager::Instance->homeScreen->activeSelf());
  EXPECT_TRUE(LevelGenerator::Instance() == builder.Get()) << "the board is left as it is";

  HomeScreenController::Instance()->Play_Button_Click();
  Step();
  ASSERT_TRUE(Screen());
  EXPECT_TRUE(Game().isGameStart);
  // One of the 3 moves was spent before the pause. A line of 2 shows that the attempt was resumed,
  // as a restart would show 3 again.
  EXPECT_EQ(MovesLine(), "2 Moves");
}

TEST_F(GamePlayScreenTest, TheBossHomeButtonGoesHomeToALevel) {
  auto builder = PlayRecord(kBoard);
  ASSERT_TRUE(builder);
  BecomeBossChallenge(false, 0);
  Press("Home");
  // The press itself changes the type, before the reload has finished. Unlike Pause, this button
  // does not keep the board: the wait below needs a new builder.
  EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
  ASSERT_TRUE(RunUntilReloaded(builder));
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Home);
  EXPECT_FALSE(GamePlayController::Exists());
}

TEST_F(GamePlayScreenTest, TheButtonsDoNothingWhileTheGateIsShut) {
  const struct {
    const char* what;
    const char* button;
    bool boss;
  } buttons[] = {{"pause", "Pause", false}, {"reset", "Reset", false}, {"hint", "Hint", false},
                 {"boss home", "Home", true}, {"boss reset", "Reset", true}};
  const struct {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so each gate reaches the game
    // through its argument or through static members.
    void (*shut)(LevelGenerator&);
  } gates[] = {
      {"every car on the road", [](LevelGenerator&) {
         // The states are written directly instead of driving the cars out. Two different states
         // are used, since a car counts as out of the lot in both.
         Car(0)->_currentCarState = CarState::OnPath;
         Car(1)->_currentCarState = CarState::Exit;
       }},
      {"no moves left", [](LevelGenerator&) { GameManager::Instance->targetMoves = 0; }},
      {"first-level tutorial", [](LevelGenerator& builder) { builder.isTutorial = true; }},
  };
  for (const auto& b : buttons)
    for (const auto& g : gates) {
      SCOPED_TRACE(std::string(b.what) + ", " + g.what);
      TearDown();
      SetUp();
      auto builder = PlayRecord(kBoard, kLimited);
      ASSERT_TRUE(builder);
      if (b.boss) BecomeBossChallenge(false, 0);
      const auto screen = Screen();
      const CurrentChallengeType type = Game().challengeType;
      // The gate is shut only after the switch to a boss challenge, because BecomeBossChallenge
      // sets the moves to 5 and would open the "no moves left" gate again.
      g.shut(*builder);
      Press(b.button);
      Step();
      // Together these checks cover what the buttons would do if they worked: Pause replaces the
      // screen, Reset and Home reload under the overlay, Home also changes the challenge type, and
      // Hint opens a popup.
      EXPECT_TRUE(Screen() == screen.Get());
      EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay);
      EXPECT_EQ(Game().challengeType, type);
      EXPECT_FALSE(OverlayOn()) << "no reload";
      EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty());
    }
}

// The back key on this screen is its Pause button in a level and its Home button in a boss
// challenge, behind the same gate.
TEST_F(GamePlayScreenTest, BackKeyPausesALevelLeavesABossChallengeAndWaitsForTheGate) {
  const struct {
    const char* what;
    bool boss;
    bool gateOpen;
  } cases[] = {{"level", false, true}, {"boss challenge", true, true}, {"level, no moves left", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto builder = PlayRecord(kBoard, kLimited);
    ASSERT_TRUE(builder);
    if (c.boss) BecomeBossChallenge(false, 0);
    if (!c.gateOpen) Game().targetMoves = 0;
    const auto screen = Screen();
    // The key goes down for one frame and up for the next, like a short tap. Letting go also keeps
    // it from still being held when the next row starts.
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    Step();
    if (!c.gateOpen) {
      EXPECT_TRUE(Screen() == screen.Get());
      EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay);
    } else if (!c.boss) {
      EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Home);
      EXPECT_TRUE(Game().homeScreen->activeSelf());
      EXPECT_FALSE(GeneralDataManager::ActiveScreenObj) << "the paused screen destroyed itself";
    } else {
      EXPECT_EQ(Game().challengeType, CurrentChallengeType::Level);
      EXPECT_TRUE(OverlayOn()) << "the reload home has begun";
    }
  }
}

TEST_F(GamePlayScreenTest, HintOutsideTheWalkThroughAsksForTheHintPurchase) {
  ASSERT_TRUE(PlayRecord(kBoard, kLimited));
  Press("Hint");
  EXPECT_TRUE(PopupOpen(Popup::HintBuyPopUp));
  // The request is recorded in the popup list although no popup object exists, so PopupOpen tells
  // what was asked for, not what can be seen.
  EXPECT_FALSE(GeneralDataManager::ActivePopUpObj) << "that kind has nothing to show";
}

}  // namespace
