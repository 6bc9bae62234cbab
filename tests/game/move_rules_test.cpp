// The move rules of the level in play: which swipes move a car and count, moves left, the
// gameplay screen's button gate, the swipe input's offsets, the reloads, the turned-level
// mirror and the line a lost level leaves in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "play_fixture.h"

using engine::Vector3;

namespace {

// A horizontal car (30 long) at (15, 15) and a vertical one at (-15, -20), each with a free way
// to the road in both directions along its axis.
const char* const kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

// Level numbers count from 0, so the log calls this one level 61. Moves are limited from number 51
// on.
constexpr int kLimitedLevel = 60;  // past the levels with unlimited moves

// Each axis is compared on its own, so a failure names the coordinate that is off.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

class MoveRulesTest : public play_test::PlayTest {
 protected:
  GameManager& Game() { return *GameManager::Instance; }
  // The swipe input's hand-over: its current direction, then the rules.
  static void Move(int index, SwipeDirection swipe) {
    // Offset and lane are computed from the input's current direction and not from an argument, so
    // it has to match the swipe handed to MoveVehicle.
    TouchDetectController::Inst->currentSwipeDirection = swipe;
    GamePlayManager::Instance()->MoveVehicle(*Car(index), swipe);
  }
};

}  // namespace

TEST_F(MoveRulesTest, ASwipeAcrossTheCarsAxisIsNoMoveButBecomesTheCarsLastSwipe) {
  // A number used as a direction the rules do not know; it is expected to be refused like a swipe
  // across the axis.
  const auto outside = static_cast<SwipeDirection>(7);
  const struct {
    int car;  // 0 across (slides along x), 1 along z
    SwipeDirection swipe;
    bool moves;
  } cases[] = {{0, SwipeDirection::Up, false},   {0, SwipeDirection::Down, false}, {0, SwipeDirection::None, false},
               {0, outside, false},              {0, SwipeDirection::Left, true},  {1, SwipeDirection::Right, false},
               {1, SwipeDirection::Down, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.car) + " swipe " + std::to_string(static_cast<int>(c.swipe)));
    // An accepted swipe changes the car's place, its last swipe and the counters, so each case
    // gets a new world. The framework's own TearDown ends the last one.
    TearDown();
    SetUp();
    ASSERT_TRUE(PlayRecord(kBoard, kLimitedLevel));
    Game().targetMoves = 5;
    const Vector3 before = Car(c.car)->transform().position();
    Move(c.car, c.swipe);
    // The last swipe is recorded even when the car does not move, so it is no sign that a move was
    // accepted.
    EXPECT_EQ(Car(c.car)->Get_Last_SwipeDirection(), c.swipe);
    EXPECT_EQ(Game().targetMoves, c.moves ? 4 : 5);
    EXPECT_EQ(Game().movesUsed, c.moves ? 1 : 0);
    RunSeconds(0.1);
    // The car is fetched again after the frames have run, and it must still exist for its position
    // to be read.
    auto car = Car(c.car);
    ASSERT_TRUE(car);
    EXPECT_EQ(Vector3::Distance(car->transform().position(), before) > 1, c.moves);
  }
}

TEST_F(MoveRulesTest, MovesRunOutOnlyPastTheFirst51LevelsAndInBossChallenges) {
  ASSERT_TRUE(PlayRecord(kBoard));
  // The edge lies between 50 and 51: with no moves left, number 50 may still be played and 51 may
  // not. A boss challenge counts its moves whatever the level number, here even at 0.
  const struct {
    CurrentChallengeType type;
    int levelNumber;
    int targetMoves;
    bool available;
  } cases[] = {{CurrentChallengeType::Level, 0, 0, true},          {CurrentChallengeType::Level, 50, 0, true},
               {CurrentChallengeType::Level, 51, 0, false},        {CurrentChallengeType::Level, 51, 1, true},
               {CurrentChallengeType::BossChallenge, 0, 0, false}, {CurrentChallengeType::BossChallenge, 0, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.levelNumber) +
                 " moves " + std::to_string(c.targetMoves));
    Game().challengeType = c.type;
    CommonGameData::SetLevelNumber(c.levelNumber);
    Game().targetMoves = c.targetMoves;
    EXPECT_EQ(GamePlayManager::Is_Move_Available(), c.available);
  }
}

TEST_F(MoveRulesTest, AnAcceptedSwipeCountsOnlyWhereMovesCountAndNeverBelowZero) {
  ASSERT_TRUE(PlayRecord(kBoard));
  auto screen = GamePlayController::Instance();
  ASSERT_TRUE(screen);
  // At 51, 3 moves become 2 and 0 stays 0. A giant boss challenge keeps its 3, unlike the ordinary
  // one.
  const struct {
    CurrentChallengeType type;
    bool giant;
    int levelNumber;
    int before, after;
  } cases[] = {{CurrentChallengeType::Level, false, 50, 3, 3},
               {CurrentChallengeType::Level, false, 51, 3, 2},
               {CurrentChallengeType::Level, false, 51, 0, 0},
               {CurrentChallengeType::BossChallenge, false, 0, 3, 2},
               {CurrentChallengeType::BossChallenge, true, 0, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + (c.giant ? " giant" : "") + " level " +
                 std::to_string(c.levelNumber) + " moves " + std::to_string(c.before));
    Game().challengeType = c.type;
    Game().isGiantBossChallenge = c.giant;
    CommonGameData::SetLevelNumber(c.levelNumber);
    Game().targetMoves = c.before;
    // Cleared first, so that the check below proves the call itself turned the flag on.
    Game().isGameStart = false;
    screen->Check_Move_And_Time();
    EXPECT_EQ(Game().targetMoves, c.after);
    EXPECT_TRUE(Game().isGameStart) << "a move keeps play on";
  }
}

TEST_F(MoveRulesTest, TheButtonsAreRefusedWithNoCarInTheLotInTheTutorialAndWithoutMoves) {
  auto builder = PlayRecord(kBoard, kLimitedLevel);
  ASSERT_TRUE(builder);
  Game().targetMoves = 2;
  EXPECT_TRUE(GamePlayManager::CanPressAnyButtonIn_GamePlay());

  builder->isTutorial = true;
  EXPECT_FALSE(GamePlayManager::CanPressAnyButtonIn_GamePlay()) << "first-level tutorial";
  // Each condition is put back before the next is tried, so every refusal has a single cause.
  builder->isTutorial = false;

  Game().targetMoves = 0;
  EXPECT_FALSE(GamePlayManager::CanPressAnyButtonIn_GamePlay()) << "no moves left";
  Game().targetMoves = 2;

  // OnPath and Exit both count as having left the lot; a single car OnField is enough to allow the
  // buttons again.
  Car(0)->_currentCarState = CarState::OnPath;
  Car(1)->_currentCarState = CarState::Exit;
  EXPECT_FALSE(GamePlayManager::CanPressAnyButtonIn_GamePlay()) << "every car on the road";
  Car(0)->_currentCarState = CarState::OnField;
  EXPECT_TRUE(GamePlayManager::CanPressAnyButtonIn_GamePlay());
  // The other car is still in Exit, so removing this one leaves no car OnField.
  world().DestroyImmediate(Car(0)->gameObject());
  EXPECT_FALSE(GamePlayManager::CanPressAnyButtonIn_GamePlay()) << "the only car in the lot is gone";
}

TEST_F(MoveRulesTest, OffsetAndLaneFollowTheSwipeInputsCurrentDirection) {
  ASSERT_TRUE(PlayRecord(kBoard));
  // The two points differ on every axis, so each coordinate of the lane shows which point it came
  // from.
  const Vector3 target{100, 7, -200}, car{5, -4, 9};
  const struct {
    SwipeDirection swipe;
    Vector3 direction, offset, lane;
  } cases[] = {{SwipeDirection::Left, {-1, 0, 0}, {15, 0, 0}, {100, -4, 9}},
               {SwipeDirection::Right, {1, 0, 0}, {-15, 0, 0}, {100, -4, 9}},
               {SwipeDirection::Up, {0, 0, 1}, {0, 0, -15}, {5, -4, -200}},
               {SwipeDirection::Down, {0, 0, -1}, {0, 0, 15}, {5, -4, -200}},
               {SwipeDirection::None, {0, 0, 0}, {0, 0, 0}, target}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.swipe));
    TouchDetectController::Inst->currentSwipeDirection = c.swipe;
    ExpectNear(GamePlayManager::Get_Direction_Vector(c.swipe), c.direction, "direction");
    ExpectNear(GamePlayManager::Get_OffSet(15), c.offset, "offset");
    ExpectNear(GamePlayManager::Set_TargetPos_X_Or_Z(target, car), c.lane, "lane");
  }
  const auto outside = static_cast<SwipeDirection>(9);
  TouchDetectController::Inst->currentSwipeDirection = outside;
  ExpectNear(GamePlayManager::Get_Direction_Vector(outside), {0, 0, 0}, "direction");
  // The three helpers treat an unknown direction differently: the vector is zero, the lane is the
  // target unchanged, but the offset throws, so callers need a known direction.
  EXPECT_THROW(GamePlayManager::Get_OffSet(15), std::out_of_range);
  ExpectNear(GamePlayManager::Set_TargetPos_X_Or_Z(target, car), target, "lane");
}

TEST_F(MoveRulesTest, TheMirrorOfATurnedLevelKeepsTheCentreAndSwapsOppositeCorners) {
  auto builder = PlayRecord(kBoard);
  ASSERT_TRUE(builder);
  const board::LotBounds lot = builder->Get_PlaneBound();
  // With a lot of no width, the mirrored corners would coincide and the checks below would prove
  // nothing.
  ASSERT_LT(lot.minX, lot.maxX);
  const Vector3 centre{(lot.minX + lot.maxX) / 2, -4, (lot.minZ + lot.maxZ) / 2};
  ExpectNear(GamePlayManager::Get_Reverse_Position(centre), centre, "centre");
  // The checks fit x' = minX + maxX - x, and the same for z: on a lot from -30 to 30, -30 would go
  // to 30. The height is left as it is.
  ExpectNear(GamePlayManager::Get_Reverse_Position({lot.minX, -4, lot.minZ}), {lot.maxX, -4, lot.maxZ}, "corner");
  ExpectNear(GamePlayManager::Get_Reverse_Position({lot.maxX, 3, lot.minZ}), {lot.minX, 3, lot.maxZ}, "corner");
}

TEST_F(MoveRulesTest, StartPositionsComeBackAndReloadsStartANewCountOfMoves) {
  ASSERT_TRUE(PlayRecord(kBoard, kLimitedLevel));
  const Vector3 start = Car(1)->transform().position();
  Move(1, SwipeDirection::Down);
  RunSeconds(0.1);
  // Without proof that the car left its start, the check after the reset would pass even if the
  // reset did nothing.
  ASSERT_GT(Vector3::Distance(Car(1)->transform().position(), start), 1);
  // The slide is ended before the reset, so it cannot carry the car away from its start again.
  Car(1)->StopInFieldMovement();
  GamePlayManager::ResetLevelInGamePlay(world());
  ExpectNear(Car(1)->transform().position(), start, "back at its start");
  // Resetting the positions keeps the count of moves; only loading the next level, below, brings
  // it back to 0.
  EXPECT_EQ(Game().movesUsed, 1);

  // Kept only to be compared: it tells the new level's builder from the old one, which may still
  // be the instance for some frames and is already built.
  const LevelGenerator* played = LevelGenerator::Instance().Get();
  GamePlayManager::Next_Level();
  ASSERT_TRUE(RunUntil(
      [&] {
        auto next = LevelGenerator::Instance();
        return next && next.Get() != played && next->IsBuilt();
      },
      10));
  EXPECT_EQ(CommonGameData::LevelNumber(), kLimitedLevel + 1);
  EXPECT_EQ(Game().movesUsed, 0);
  EXPECT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::GamePlay);
  EXPECT_TRUE(Game().isGameStart);
}

TEST_F(MoveRulesTest, ALostLevelWritesOneLineWithItsMovesAndSecondsOfPlay) {
  ASSERT_TRUE(PlayRecord(kBoard, kLimitedLevel));
  const double start = world().time();
  // This swipe crosses the car's axis, so the line in the log must still say one move.
  Move(0, SwipeDirection::Up);  // no move
  Move(1, SwipeDirection::Down);
  RunSeconds(1.5);
  // Read before the game-over routines start, so the second they run for is not part of the
  // expected time.
  const double played = world().time() - start;
  GameManager::Instance->StartRoutine(GameManager::Instance->GameOver(0.1f, GameOverReason::HitPerson));
  // The loss is reported twice on purpose: the second report must not add another line.
  GameManager::Instance->StartRoutine(GameManager::Instance->GameOver(0.1f, GameOverReason::HitPerson));
  RunSeconds(1);
  std::vector<std::string> lines;
  for (const auto& entry : engine::Log::Entries())
    if (entry.text.find(" lost: ") != std::string::npos || entry.text.find(" won: ") != std::string::npos)
      lines.push_back(entry.text);
  ASSERT_EQ(lines.size(), 1u);
  const std::string head = "[GameManager] Level " + std::to_string(kLimitedLevel + 1) + " lost: 1 move, ";
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix. The head's "1 move, " also fixes the singular.
  ASSERT_EQ(lines[0].rfind(head, 0), 0u) << lines[0];
  // stod stops at the first character that is not part of the number, so the unit after it does no
  // harm; the next check covers the unit.
  EXPECT_NEAR(std::stod(lines[0].substr(head.size())), played, 0.1);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 2), " s");
}
