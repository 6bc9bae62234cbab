// The first level's tutorial and the hint walk-through, played through the input script: the
// hand over the step's car, the swipes it lets through and refuses, its end, and what becomes
// of it when its level goes or a car it names is gone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/scripted_play_fixture.h"
#include "game/flow/scene_controller.h"
#include "game/gameplay/first_level_tutorial.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/hint_controller.h"
#include "game/gameplay/tutorial_def.h"
#include "game/state/challenge_data_manager.h"

namespace {

using engine::Vector3;
using Screen = GeneralDataManager::Screen;

constexpr TutorialDef kDef = DefaultTutorialDef();
constexpr float kNear = 0.01f;  // world units

// The shipped first level with a fourth car that leaves only by a Left swipe: after the
// tutorial's three steps it is the car that needs the filter gone.
const char* const kFourCars =
    R"({"PlaneScale":{"x":6,"y":1,"z":10},"CarData":[)"
    R"({"Position":{"x":15,"z":-10},"Scale":{"x":3,"z":2}},{"Position":{"x":-15,"z":-10},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":0,"z":15},"Scale":{"x":2,"z":3}},{"Position":{"x":15,"z":40},"Scale":{"x":3,"z":2}}],)"
    R"("CarId":[0,1,2,3],"ChallengeTimeMultiplier":4})";

// Two cars for the hint walk-through: car 0 across, car 1 up and down.
const char* const kHintLot =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[)"
    R"({"Position":{"x":15,"z":-10},"Scale":{"x":3,"z":2}},{"Position":{"x":0,"z":15},"Scale":{"x":2,"z":3}}],)"
    R"("CarId":[0,1],"ChallengeTimeMultiplier":3})";

class TutorialTest : public e2e::ScriptedPlayTest {
 protected:
  // The first level from the home screen with Play tapped: the tutorial's first step is up.
  void StartLevelOne() {
    ASSERT_TRUE(StartAtHome(0));
    ASSERT_TRUE(TapPlay());
    Step();
    ASSERT_TRUE(Tutorial());
  }
  static engine::Ref<FirstLevelTutorial> Tutorial() {
    const auto builder = LevelGenerator::Instance();
    return builder ? builder->GetComponent<FirstLevelTutorial>() : engine::Ref<FirstLevelTutorial>{};
  }
  static engine::Ref<engine::GameObject> Hand() {
    const auto tutorial = Tutorial();
    return tutorial ? tutorial->Hand() : engine::Ref<engine::GameObject>{};
  }
  // Hands under the game manager's object, shown or not.
  static int HandCount() {
    int count = 0;
    for (const auto& child : GameManager::Instance->transform().children())
      if (child->name() == "TutorialHand") ++count;
    return count;
  }
  static bool HandShown() { return Hand() && Hand()->activeInHierarchy(); }
  // The hand stands over the car at the start of its pass.
  static void ExpectHandOver(int car) {
    ASSERT_TRUE(Hand());
    ASSERT_TRUE(Car(car));
    EXPECT_LT(Vector3::Distance(Hand()->transform().position(), Car(car)->GetHandPos()), kNear) << "car " << car;
  }
  // The hand's way from the start of its pass after `seconds` of it.
  Vector3 HandTravel(double seconds) {
    const Vector3 start = Hand()->transform().position();
    RunSeconds(kDef.handDelaySeconds + seconds);
    return Hand()->transform().position() - start;
  }
  // One swipe; then until the lot is quiet.
  void SwipeAndSettle(const std::string& gesture) {
    Play("0 " + gesture);
    ASSERT_TRUE(RunUntilQuiet());
  }
  // Swipes a car that leaves and runs until the tutorial has counted it (next step or its end).
  void Leave(const std::string& gesture) {
    const int step = Tutorial()->carNumber;
    Play("0 " + gesture);
    ASSERT_TRUE(RunUntil([&] { return !Tutorial() || Tutorial()->carNumber != step || Tutorial()->Ended(); }))
        << gesture;
  }
  // Where the cars in the lot stand, by name.
  static std::vector<std::pair<std::string, Vector3>> LotCars() {
    std::vector<std::pair<std::string, Vector3>> cars;
    for (const auto& car : Cars())
      if (car->Get_Current_CarState() == CarState::OnField)
        cars.emplace_back(car->gameObject().name(), car->transform().position());
    return cars;
  }
  static void ExpectUnmoved(const std::vector<std::pair<std::string, Vector3>>& before, const std::string& gesture) {
    const auto after = LotCars();
    ASSERT_EQ(after.size(), before.size()) << gesture;
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_LT(Vector3::Distance(after[i].second, before[i].second), kNear) << gesture << ": car " << before[i].first;
  }
};

// --- The walk through the first level ------------------------------------------------------

TEST_F(TutorialTest, FirstLevelIsPlayedThroughTheHandsThreeSwipes) {
  StartLevelOne();
  EXPECT_TRUE(LevelGenerator::Instance()->isTutorial);
  EXPECT_EQ(HandCount(), 1);
  EXPECT_TRUE(HandShown());

  // Step 0: over car "0", 20 units towards +x in a pass.
  ExpectHandOver(0);
  const Vector3 right = HandTravel(kDef.handMoveSeconds / 2);
  EXPECT_NEAR(right.x, 2 * kDef.tutorialSideStep / 2, 1);
  EXPECT_NEAR(right.z, 0, kNear);

  Leave("swipe car 0 Right");
  ExpectHandOver(1);
  const Vector3 left = HandTravel(kDef.handMoveSeconds / 2);
  EXPECT_NEAR(left.x, -2 * kDef.tutorialSideStep / 2, 1);

  Leave("swipe car 1 Left");
  ExpectHandOver(2);
  const Vector3 down = HandTravel(kDef.handMoveSeconds / 2);
  EXPECT_NEAR(down.z, -2 * kDef.tutorialDownStep / 2, 1);
  EXPECT_NEAR(down.x, 0, kNear);

  Leave("swipe car 2 Down");
  EXPECT_TRUE(Tutorial()->Ended());
  EXPECT_EQ(HandCount(), 0);
  ASSERT_TRUE(RunUntil([] { return PopupOpen(Popup::LevelCompleteCoinReward); }, 15));
  EXPECT_EQ(LinesWith("Level 1 won: 3 moves").size(), 1u);
}

struct RefusedRow {
  int step;
  std::vector<std::string> refused;
};
void PrintTo(const RefusedRow& row, std::ostream* out) { *out << "step " << row.step; }
class RefusedSwipes : public TutorialTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedSwipes, SwipesOtherThanTheHandsAreRefusedOnAnyCar) {
  const RefusedRow& row = GetParam();
  StartLevelOne();
  const char* const steps[] = {"swipe car 0 Right", "swipe car 1 Left"};
  for (int i = 0; i < row.step; ++i) Leave(steps[i]);
  ASSERT_TRUE(RunUntilQuiet());
  const int moves = Moves();
  const auto lot = LotCars();
  for (const auto& gesture : row.refused) {
    SwipeAndSettle(gesture);
    EXPECT_EQ(Moves(), moves) << gesture;
    ExpectUnmoved(lot, gesture);
  }
  EXPECT_EQ(Tutorial()->carNumber, row.step);
  ExpectHandOver(row.step);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, RefusedSwipes,
    ::testing::Values(RefusedRow{0, {"swipe car 0 Left", "swipe car 1 Left", "swipe car 2 Up", "swipe car 2 Down"}},
                      RefusedRow{1, {"swipe car 1 Right", "swipe car 2 Down", "swipe car 2 Up"}},
                      RefusedRow{2, {"swipe car 2 Up", "swipe car 2 Left"}}),
    [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST_F(TutorialTest, TheShownSwipeIsTakenOnWhicheverCarItIsMadeOn) {
  StartLevelOne();
  // Car 1 bumps into car 0 and stays; the tutorial waits for a car to leave.
  SwipeAndSettle("swipe car 1 Right");
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(Tutorial()->carNumber, 0);
  Leave("swipe car 0 Right");
  ExpectHandOver(1);
}

// --- Faults ----------------------------------------------------------------------------------

// A reload or a return home in the middle of the tutorial used to leave the hand standing over
// the next level (it hangs under the persistent game manager).
struct LeaveRow {
  const char* name;
  void (*leave)();
  bool tutorialAgain;  // the reloaded level shows the gameplay screen at once
};
void PrintTo(const LeaveRow& row, std::ostream* out) { *out << row.name; }
class LeaveTheLevel : public TutorialTest, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(LeaveTheLevel, TheHandDoesNotOutliveItsLevel) {
  StartLevelOne();
  Leave("swipe car 0 Right");
  const engine::Ref<engine::GameObject> hand = Hand();
  ASSERT_TRUE(hand);
  GetParam().leave();
  ASSERT_TRUE(RunUntil([] { return !LevelGenerator::Instance() || !LevelGenerator::Instance()->IsBuilt(); }, 5));
  ASSERT_TRUE(
      RunUntil([this] { return LevelGenerator::Instance() && LevelGenerator::Instance()->IsBuilt() && !OverlayOn(); }, 15));
  Step();
  EXPECT_FALSE(hand);
  if (GetParam().tutorialAgain) {
    // The new level's tutorial starts over with a hand of its own.
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(Tutorial()->carNumber, 0);
    EXPECT_EQ(HandCount(), 1);
    ExpectHandOver(0);
  } else {
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(HandCount(), 0);
    EXPECT_FALSE(TouchDetectController::tutorialHooks.tutorialCarSwipe);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, LeaveTheLevel,
    ::testing::Values(LeaveRow{"Reset", [] { GamePlayManager::Reset_Level(); }, true},
                      LeaveRow{"NextLevel", [] { GamePlayManager::Next_Level(); }, false},
                      LeaveRow{"HomeReload", [] { SceneController::Instance->GoTo_GamePlayScene_At_GameStart(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, HomeHidesTheHandAndPlayShowsItAgainAtTheSameStep) {
  StartLevelOne();
  Leave("swipe car 0 Right");
  GameManager::Instance->Show_Screen(Screen::Home, true);
  Step(2);
  EXPECT_EQ(HandCount(), 1);
  EXPECT_FALSE(HandShown());

  ASSERT_TRUE(TapPlay());
  Step();
  EXPECT_EQ(LevelGenerator::Instance()->gameObject().GetComponents<FirstLevelTutorial>().size(), 1u);
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(Tutorial()->carNumber, 1);
  Leave("swipe car 1 Left");
  ExpectHandOver(2);
}

// A car the tutorial names that is gone used to be looked up without a check; now the tutorial
// ends there, and its filter with it. Param: the step at which car "1" goes.
class CarGone : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarGone, ACarItNamesGoneEndsTheTutorialAndFreesTheSwipes) {
  StartLevelOne();
  if (GetParam() == 1) Leave("swipe car 0 Right");
  world().Destroy(Car(1)->gameObject());
  Step();
  if (GetParam() == 0) Leave("swipe car 0 Right");
  ASSERT_TRUE(RunUntil([] { return Tutorial()->Ended(); }, 5));
  EXPECT_EQ(HandCount(), 0);
  EXPECT_FALSE(TouchDetectController::tutorialHooks.tutorialCarSwipe);
  ASSERT_TRUE(RunUntilQuiet());
  // Any swipe is taken now: car 2 leaves upwards.
  const int moves = Moves();
  Play("0 swipe car 2 Up");
  EXPECT_EQ(Moves(), moves + 1);
}

INSTANTIATE_TEST_SUITE_P(AtStep, CarGone, ::testing::Values(0, 1));

// After the third car only Down swipes used to be taken until the level was reloaded.
TEST_F(TutorialTest, AfterTheThirdCarEverySwipeIsTakenAgain) {
  UseRecord(kFourCars, 0);
  StartLevelOne();
  Leave("swipe car 0 Right");
  Leave("swipe car 1 Left");
  Leave("swipe car 2 Down");
  EXPECT_TRUE(Tutorial()->Ended());
  EXPECT_FALSE(TouchDetectController::tutorialHooks.tutorialCarSwipe);
  ASSERT_TRUE(RunUntilQuiet());
  Play("0 swipe car 3 Left");
  ASSERT_TRUE(RunUntil([] { return PopupOpen(Popup::LevelCompleteCoinReward); }, 15));
}

TEST_F(TutorialTest, NoTutorialInTheSecondLevel) {
  ASSERT_TRUE(StartAtHome(1));
  ASSERT_TRUE(TapPlay());
  Step();
  EXPECT_FALSE(Tutorial());
  EXPECT_FALSE(LevelGenerator::Instance()->isTutorial);
  EXPECT_EQ(HandCount(), 0);
}

TEST_F(TutorialTest, NoTutorialInTheFirstLevelOfABossChallenge) {
  ASSERT_TRUE(StartAtHome(0));
  GameManager::Instance->challengeType = CurrentChallengeType::BossChallenge;
  LevelGenerator::Instance()->CheckForLevelTutorial();
  Step();
  EXPECT_FALSE(Tutorial());
  EXPECT_FALSE(LevelGenerator::Instance()->isTutorial);
}

// --- The hint walk-through --------------------------------------------------------------------

class HintTest : public TutorialTest {
 protected:
  // The two-car lot in play with the walk-through started on it.
  void StartHint(std::vector<HintData> steps) {
    ASSERT_TRUE(StartAtHome(1));
    UseRecord(kHintLot, 1);
    GamePlayManager::Reset_Level();
    ASSERT_TRUE(RunUntil([this] { return InPlayNow() && Cars().size() == 2; }, 15));
    LevelGenerator::Instance()->_UnblockCarChallengeData.hintDataList = std::move(steps);
    LevelGenerator::Instance()->UnlockCarGive_Hint();
    Step();
  }
  bool InPlayNow() const {
    const auto builder = LevelGenerator::Instance();
    return builder && builder->IsBuilt() && !OverlayOn() && GamePlayController::Exists();
  }
  static engine::Ref<HintController> Hint() {
    const auto builder = LevelGenerator::Instance();
    return builder ? builder->GetComponent<HintController>() : engine::Ref<HintController>{};
  }
  static void ExpectHintHandOver(int car) {
    ASSERT_TRUE(Hint() && Hint()->Hand());
    EXPECT_LT(Vector3::Distance(Hint()->Hand()->transform().position(), Car(car)->GetHandPos()), kNear);
  }
};

TEST_F(HintTest, TheWalkThroughMovesEachStepsCarAndEndsAfterTheLast) {
  StartHint({{0, -1}, {1, 1}});
  ASSERT_TRUE(Hint());
  EXPECT_TRUE(LevelGenerator::Instance()->isHintTutorial);
  EXPECT_TRUE(GeneralDataManager::Instance->isUnlockCarTutorialShowed());
  EXPECT_EQ(Hint()->carOrder, (std::vector<int>{0, 1}));
  EXPECT_EQ(Hint()->GetCarSwipe(), SwipeDirection::Left);
  ExpectHintHandOver(0);

  // The wrong car, or the right car the wrong way: nothing moves.
  const Vector3 car0 = Car(0)->transform().position();
  SwipeAndSettle("swipe car 1 Up");
  SwipeAndSettle("swipe car 0 Right");
  EXPECT_LT(Vector3::Distance(Car(0)->transform().position(), car0), kNear);
  EXPECT_EQ(Hint()->carNumber, 0);

  // Step 0: a scripted slide of one cell's 20 units, then the bump.
  Play("0 swipe car 0 Left");
  ASSERT_TRUE(RunUntil([] { return Hint()->carNumber == 1; }, 2));
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_NEAR(Car(0)->transform().position().x, car0.x - kDef.hintSlidePerCell, 0.5f);
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField);
  ExpectHintHandOver(1);

  // The last step is a real move: car 1 leaves and the walk-through ends.
  Play("0 swipe car 1 Up");
  Step(2);
  EXPECT_FALSE(Hint());
  EXPECT_FALSE(LevelGenerator::Instance()->isHintTutorial);
  EXPECT_EQ(HandCount(), 0);
  EXPECT_FALSE(TouchDetectController::tutorialHooks.HintSet());
  ASSERT_TRUE(RunUntil([] { return !Car(1); }, 10));
}

TEST_F(HintTest, TheHintButtonEndsTheWalkThrough) {
  StartHint({{0, -1}, {1, 1}});
  ASSERT_TRUE(Hint());
  GamePlayController::Instance()->HintButtonClick();
  Step(2);
  EXPECT_FALSE(Hint());
  EXPECT_FALSE(LevelGenerator::Instance()->isHintTutorial);
  EXPECT_EQ(HandCount(), 0);
  // Play goes on without the filters.
  Play("0 swipe car 1 Up");
  EXPECT_EQ(Moves(), 1);
}

// No steps, or a step naming a car that is not there: the walk-through ends at once.
class HintWithoutSteps : public HintTest, public ::testing::WithParamInterface<std::vector<HintData>> {};

TEST_P(HintWithoutSteps, EndsTheWalkThroughAtOnce) {
  StartHint(GetParam());
  Step();
  EXPECT_FALSE(Hint());
  EXPECT_FALSE(LevelGenerator::Instance()->isHintTutorial);
  EXPECT_EQ(HandCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, HintWithoutSteps,
                         ::testing::Values(std::vector<HintData>{}, std::vector<HintData>{{7, 1}}));

TEST(HintDirectionTest, ByOrientationSignAndTurn) {
  struct Row {
    VehicleOrientation orientation;
    int count;
    RotateType turn;
    SwipeDirection swipe;
  };
  using O = VehicleOrientation;
  using S = SwipeDirection;
  const Row rows[] = {
      {O::Horizontal, -2, RotateType::Default, S::Left},  {O::Horizontal, 0, RotateType::Default, S::Right},
      {O::Horizontal, 3, RotateType::Default, S::Right},  {O::Verticle, -1, RotateType::Default, S::Down},
      {O::Verticle, 1, RotateType::Default, S::Up},       {O::Horizontal, -2, RotateType::Reverse, S::Right},
      {O::Horizontal, 2, RotateType::Reverse, S::Left},   {O::Verticle, -1, RotateType::Reverse, S::Up},
      {O::Verticle, 0, RotateType::Reverse, S::Down},
  };
  for (const Row& row : rows)
    EXPECT_EQ(HintController::GetDirection(row.orientation, row.count, row.turn), row.swipe)
        << static_cast<int>(row.orientation) << " " << row.count << " " << static_cast<int>(row.turn);
}

struct UnblockRow {
  int challenge;
  bool shown;
  bool starts;
};
class UnblockCheck : public HintTest, public ::testing::WithParamInterface<UnblockRow> {};

TEST_P(UnblockCheck, TheWalkThroughStartsOnlyForTheFirstUnblockChallengeNeverShown) {
  ASSERT_TRUE(PlayLevel(1));
  ChallengeDataManager::SetUnblockChallengeNumber(GetParam().challenge);
  GeneralDataManager::Instance->SetIsUnlockCarTutorialShowed(GetParam().shown);
  LevelGenerator::Instance()->CheckForUnlockChallengeTutorial();
  EXPECT_EQ(LevelGenerator::Instance()->isHintTutorial, GetParam().starts);
  EXPECT_EQ(static_cast<bool>(Hint()), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnblockCheck,
                         ::testing::Values(UnblockRow{1, false, true}, UnblockRow{1, true, false},
                                           UnblockRow{2, false, false}));

}  // namespace
