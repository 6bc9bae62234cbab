// Moments of play through the whole game and the input script, on small hand-written lots:
// a bump, a wait at the road's gate, cars reaching the road tail first, two slides at once,
// a swipe refused while a crosswise car slides, and swipes on empty ground.
//
// A record car of scale 3 is 30 long and its collider 18 wide; a horizontal car faces +x,
// a vertical one +z. The exit ring runs clockwise round the lot and leaves up its left side.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/platform/screen.h"
#include "game/gameplay/exit_drive_def.h"
#include "game/gameplay/game_play_manager.h"
#include "game/level/way_check.h"
#include "scripted_play_fixture.h"

using engine::Vector3;

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

std::string Record(int planeX, int planeZ, const std::string& cars, const std::string& ids) {
  return R"({"PlaneScale":{"x":)" + std::to_string(planeX) + R"(,"y":1,"z":)" + std::to_string(planeZ) +
         R"(},"CarData":[)" + cars + R"(],"CarId":[)" + ids +
         R"(],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";
}
std::string RecordCar(int x, int z, int sx, int sz) {
  return R"({"Position":{"x":)" + std::to_string(x) + R"(,"z":)" + std::to_string(z) + R"(},"Scale":{"x":)" +
         std::to_string(sx) + R"(,"z":)" + std::to_string(sz) + "}}";
}

// A 60 by 80 lot: horizontal car 0 over x -30..0 at z 0, vertical car 1 over x 10..30 and
// z -10..20, whose side (its collider's, at x 11) stands across all three of car 0's rays.
const std::string kBumpBoard = Record(6, 8, RecordCar(-15, 0, 3, 2) + "," + RecordCar(20, 5, 2, 3), "0,1");

// A 60 by 80 lot: a horizontal car touching the right road and two vertical cars touching the
// bottom road; every slide to the road has length 0. Car 0 joins the ring on the right side
// and passes the bottom cars' entries on its way round.
const std::string kGateBoard =
    Record(6, 8, RecordCar(15, 10, 3, 2) + "," + RecordCar(-15, -25, 2, 3) + "," + RecordCar(15, -25, 2, 3), "0,1,2");

// A 60 by 100 lot with a car touching each road: right, left (horizontal), top, bottom
// (vertical); each joins the ring with a side's length ahead of it before the next corner.
const std::string kFourRoadsBoard = Record(6, 10,
                                           RecordCar(15, 0, 3, 2) + "," + RecordCar(-15, 0, 3, 2) + "," +
                                               RecordCar(-15, 35, 2, 3) + "," + RecordCar(15, -35, 2, 3),
                                           "0,1,2,3");

// An 80 by 80 lot: horizontal cars 0 and 1 at the left edge in lanes z -30 and -10, each 50
// short of the right road (a quarter-second slide); vertical car 2 at the top right over
// x 20..40 and z 10..40, clear of both lanes.
const std::string kLanesBoard =
    Record(8, 8, RecordCar(-25, -30, 3, 2) + "," + RecordCar(-25, -10, 3, 2) + "," + RecordCar(30, 25, 2, 3), "0,1,2");

class PlayScenarioTest : public e2e::ScriptedPlayTest {
 protected:
  // Starts the game on a hand-written record as level number levelNumber and taps Play.
  void StartOn(const std::string& record, int levelNumber = 1) {
    UseRecord(record, levelNumber);
    ASSERT_TRUE(StartAtHome(levelNumber));
    ASSERT_TRUE(TapPlay());
  }
  static Vector3 At(int index) { return Car(index)->transform().position(); }
  static int Swipes() { return static_cast<int>(LinesWith("[TouchDetectController] Swipe ").size()); }
  // A press, a 200-pixel drag to the right and a release on a point of the lot, as script lines.
  static std::string SwipeOnGround(Vector3 world) {
    const Vector3 screen = TouchDetectController::Inst->mainCam->WorldToScreenPoint(world);
    const float toCanvasX = engine::InputScriptPlayer::kReferenceWidth / static_cast<float>(engine::Screen::width());
    const float toCanvasY = engine::InputScriptPlayer::kReferenceHeight / static_cast<float>(engine::Screen::height());
    const std::string y = std::to_string(screen.y * toCanvasY);
    const auto x = [&](float by) { return std::to_string((screen.x + by) * toCanvasX); };
    return "0 press " + x(0) + " " + y + "\n0 drag " + x(100) + " " + y + "\n0 release " + x(200) + " " + y + "\n";
  }
};

}  // namespace

TEST_F(PlayScenarioTest, ACarSwipedIntoAnotherRestsThreeShortOfItAndCostsAMove) {
  ASSERT_NO_FATAL_FAILURE(StartOn(kBumpBoard, 60));  // past the levels of unlimited moves
  const int targetMoves = GameManager::Instance->targetMoves;
  const Vector3 other = At(1);
  Play("0 swipe car 0 Right");
  ASSERT_TRUE(RunUntilQuiet());
  // Its front stops at car 1's side (x 11) and the car settles 3 short: centre 11 - 15 - 3.
  EXPECT_NEAR(At(0).x, 11 - 15 - DefaultWayCheckDef().bumpRest, 0.01);
  EXPECT_NEAR(At(0).z, 0, 0.01);
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField);
  EXPECT_NEAR(At(1).x, other.x, 0.01) << "the struck car stays";
  EXPECT_NEAR(At(1).z, other.z, 0.01);
  EXPECT_EQ(Plays("CarHitDefault"), 1);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(GameManager::Instance->targetMoves, targetMoves - 1);
  EXPECT_TRUE(GameManager::Instance->isGameStart);
}

TEST_F(PlayScenarioTest, ACarReachingTheRoadWhileALeavingCarComesRoundWaitsThenLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartOn(kGateBoard));
  auto leaving = Car(0);
  auto waiting = Car(1);
  Play("0 swipe car 0 Right\n0 swipe car 1 Down");
  ASSERT_EQ(Moves(), 2);
  const auto builder = LevelGenerator::Instance();
  const int entry = builder->Get_Nearest_PathPoint_Index(waiting->PathCheckTargetPos());
  double waitedFrom = -1;
  int leavingAlongAtLetGo = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!waiting || !leaving) return true;
        if (waiting->Get_Current_CarState() == CarState::OnPath && !waiting->CanMove() && waitedFrom < 0)
          waitedFrom = world().time();
        leavingAlongAtLetGo = builder->Get_Nearest_PathPoint_Index(leaving->transform().position()) - entry;
        return waiting->CanMove();
      },
      5));
  ASSERT_TRUE(waiting && leaving);
  ASSERT_GE(waitedFrom, 0) << "car 1 waited at the road";
  EXPECT_GT(world().time() - waitedFrom, 0.3) << "for more than one look of the gate";
  EXPECT_GT(leavingAlongAtLetGo, 5) << "let go once car 0 is more than 5 ring points past its entry";
  ASSERT_TRUE(RunUntil([&] { return !waiting; }, 20)) << "car 1 drives out and is gone";
  EXPECT_FALSE(leaving);
  EXPECT_EQ(Moves(), 2);
  EXPECT_TRUE(LinesWith(" won: ").empty()) << "car 2 is still in the lot";
}

TEST_F(PlayScenarioTest, ACarReachingTheRoadTailFirstDrivesOutReversingAndTurnsToFaceTheRing) {
  ASSERT_NO_FATAL_FAILURE(StartOn(kFourRoadsBoard));
  const struct {
    int car;
    const char* swipe;
    bool reversing;
  } cases[] = {{0, "Right", false}, {1, "Left", true}, {2, "Up", false}, {3, "Down", true}};
  const ExitDriveDef drive = DefaultExitDriveDef();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.car);
    ASSERT_TRUE(RunUntilQuiet());
    auto car = Car(c.car);
    Play("0 swipe car " + std::to_string(c.car) + " " + c.swipe);
    ASSERT_TRUE(RunUntil([&] { return car && car->CanMove(); }, 5)) << "let go at the road";
    const Vector3 swipe = SwipeVector(car->Get_Last_SwipeDirection());
    EXPECT_EQ(Vector3::Dot(car->transform().forward(), swipe) < 0, c.reversing) << "its nose at the road";
    EXPECT_EQ(car->Is_Reversing_At_HandOff(), c.reversing);
    // Onto the road's centre line, the turn of a reversing car, then along the ring nose first.
    RunSeconds(drive.roadCentreWait + drive.turnWait + 0.05);
    ASSERT_TRUE(car);
    const float yaw = GamePlayManager::Rotate_To(car->Get_Last_SwipeDirection());
    const Vector3 ahead{std::sin(yaw * kRadiansPerDegree), 0, std::cos(yaw * kRadiansPerDegree)};
    EXPECT_GT(Vector3::Dot(car->transform().forward(), ahead), 0.99f) << "facing the way the ring runs";
    ASSERT_TRUE(RunUntil([&] { return !car || car->Get_Current_CarState() == CarState::Exit; }, 20))
        << "through the barrier";
  }
  ASSERT_TRUE(RunUntil([] { return PopupOpen(Popup::LevelCompleteCoinReward); }, 20));
  EXPECT_EQ(LinesWith("[GamePlayManager] Level 2 won: 4 moves, ").size(), 1u);
}

TEST_F(PlayScenarioTest, TwoCarsOfOneOrientationSlideInDifferentLanesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartOn(kLanesBoard));
  auto first = Car(0);
  auto second = Car(1);
  bool together = false;
  const int hook = world().AddPhaseHook(engine::FramePhase::EndOfFrame, [&] {
    together = together || (first && second && first->Is_Moving_In_Field() && second->Is_Moving_In_Field());
  });
  Play("0 swipe car 0 Right\n0 swipe car 1 Right");
  ASSERT_TRUE(RunUntilQuiet());
  world().RemovePhaseHook(hook);
  EXPECT_TRUE(together) << "the second swipe is taken while the first car slides";
  EXPECT_EQ(Moves(), 2);
  for (const auto& car : {first, second}) {
    ASSERT_TRUE(car);
    EXPECT_NE(car->Get_Current_CarState(), CarState::OnField) << car->gameObject().name() << " reached the road";
  }
}

TEST_F(PlayScenarioTest, ASwipeOnAVerticalCarWhileAHorizontalOneSlidesIsRefusedAndWorksOnceTheLotIsQuiet) {
  ASSERT_NO_FATAL_FAILURE(StartOn(kLanesBoard));
  const Vector3 start = At(2);
  Play("0 swipe car 0 Right\n0 swipe car 2 Up");
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(Swipes(), 1) << "only car 0's swipe was handed on";
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(Car(2)->Get_Current_CarState(), CarState::OnField);
  EXPECT_NEAR(At(2).z, start.z, 0.01) << "car 2 did not move";
  Play("0 swipe car 2 Up");
  EXPECT_EQ(Moves(), 2);
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_NE(Car(2)->Get_Current_CarState(), CarState::OnField) << "reached the road";
}

TEST_F(PlayScenarioTest, ASwipeOnEmptyGroundMovesNothing) {
  // After the level starts nothing is selected; once a swiped car has gone out to the road,
  // its selection no longer moves it.
  ASSERT_NO_FATAL_FAILURE(StartOn(kLanesBoard));
  const Vector3 ground{0, -4, 20};  // between car 1's lane and car 2
  Play(SwipeOnGround(ground));
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(Swipes(), 0);
  Play("0 swipe car 1 Right");
  ASSERT_TRUE(RunUntilQuiet());
  Play(SwipeOnGround(ground));
  RunSeconds(0.5);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(Swipes(), 1);
  for (const int index : {0, 2}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(Car(index)->Get_Current_CarState(), CarState::OnField);
    EXPECT_FALSE(Car(index)->Is_Moving_In_Field());
  }
}

TEST_F(PlayScenarioTest, AfterABumpASwipeOnEmptyGroundDoesNotMoveTheBumpedCarAgain) {
  ASSERT_NO_FATAL_FAILURE(StartOn(kBumpBoard));
  Play("0 swipe car 0 Right");
  ASSERT_TRUE(RunUntilQuiet());
  const Vector3 rest = At(0);
  Play(SwipeOnGround({0, -4, -30}));  // below both cars
  RunSeconds(0.5);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(Swipes(), 1);
  EXPECT_NEAR(At(0).x, rest.x, 0.01);
  EXPECT_FALSE(Car(0)->Is_Moving_In_Field());
}
