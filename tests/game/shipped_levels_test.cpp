// Every shipped level and boss-challenge record: what the level builder relies on, and a proof
// that it can be cleared within its move target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "game/level/board_geometry.h"
#include "game/level/level_data.h"
#include "game/level/level_selection.h"
#include "tools/levelgen/board.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/rules.h"
#include "tools/levelgen/solver.h"

namespace {
using namespace levelgen;
using ::testing::Not;

struct Shipped {
  CurrentChallengeType type;
  int index;
  std::string path;
  LevelData record;
};

// Every record the game can load, read once through the game's own loader.
const std::vector<Shipped>& AllRecords() {
  static const std::vector<Shipped> records = [] {
    engine::Log::SetEcho(false);
    const engine::ResourceFolder folder(RINGROAD_ASSETS_DIR);
    std::vector<Shipped> all;
    for (const auto& [type, total] : {std::pair{CurrentChallengeType::Level, kTotalLevels},
                                      std::pair{CurrentChallengeType::BossChallenge, kTotalBossChallenges}})
      for (int i = 0; i < total; ++i) {
        const std::string path = RecordPath(type, i);
        std::optional<LevelData> record = LoadLevelData(folder, path);
        all.push_back({type, i, path, record ? std::move(*record) : LevelData{}});
        if (!record) all.back().path += " (missing)";
      }
    return all;
  }();
  return records;
}

bool Whole(float value) { return std::isfinite(value) && std::round(value) == value; }

TEST(ShippedLevels, EveryRecordExistsAndMaps) {
  EXPECT_EQ(AllRecords().size(), 575u + 530u);
  for (const Shipped& shipped : AllRecords()) EXPECT_THAT(shipped.path, Not(::testing::HasSubstr("missing")));
}

TEST(ShippedLevels, CarsObstaclesAndPathsAreWhatTheBuilderReliesOn) {
  for (const Shipped& shipped : AllRecords()) {
    SCOPED_TRACE(shipped.path);
    const LevelData& record = shipped.record;
    ASSERT_TRUE(record.PlaneScale);
    EXPECT_TRUE(Whole(record.PlaneScale->x) && Whole(record.PlaneScale->z) && record.PlaneScale->y == 1);
    EXPECT_GE(record.CarData.size(), 3u);
    // One car number per car, all different (the hint walk-through keys cars by number).
    ASSERT_TRUE(record.CarId);
    EXPECT_EQ(record.CarId->size(), record.CarData.size());
    EXPECT_EQ(std::set<int>(record.CarId->begin(), record.CarId->end()).size(), record.CarId->size());
    // Footprints of 2 by 3, 4 or 5 cells, standing on the cell grid.
    const float minX = -5 * record.PlaneScale->x, minZ = -5 * record.PlaneScale->z;
    for (const CarDataNew& car : record.CarData) {
      const bool horizontal = car.Scale.x > car.Scale.z;
      const float length = horizontal ? car.Scale.x : car.Scale.z;
      EXPECT_EQ(horizontal ? car.Scale.z : car.Scale.x, 2);
      EXPECT_TRUE(length == 3 || length == 4 || length == 5);
      EXPECT_EQ(HalfLength(CarTypeOf(car.Scale.x, car.Scale.z)), 5 * length);
      const float lane = horizontal ? car.Position.z - minZ : car.Position.x - minX;
      const float along = horizontal ? car.Position.x - minX : car.Position.z - minZ;
      EXPECT_EQ(std::fmod(lane, 10.0f), 0) << "a car's lane lies on a grid line";
      EXPECT_EQ(std::fmod(along - 5 * length, 10.0f), 0) << "a car's ends lie on grid lines";
    }
    for (const Float_Vector& cell : record.WallData) {
      EXPECT_EQ(std::fmod(cell.x - minX - 5, 10.0f), 0);
      EXPECT_EQ(std::fmod(cell.z - minZ - 5, 10.0f), 0);
    }
    // Walking paths: one count per path and no point left over, each path in its walking order.
    EXPECT_EQ(record.MovingObstaclePathsCount.has_value(), !record.MovingObstaclePaths.empty());
    if (record.MovingObstaclePathsCount) {
      const auto& counts = *record.MovingObstaclePathsCount;
      EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), static_cast<int>(record.MovingObstaclePaths.size()));
      for (int count : counts) EXPECT_GE(count, 4);
    }
    EXPECT_TRUE(record.MovingObstaclePath.empty() ||
                board::OrderSinglePath(record.MovingObstaclePath) == record.MovingObstaclePath);
    for (const auto& path : WalkingPaths(record)) EXPECT_EQ(board::OrderSinglePath(path), path);

    std::string error;
    const std::optional<Board> board = BoardFromRecord(record, &error);
    ASSERT_TRUE(board) << error;
    // Inside the lot, not overlapping, and off the walkways.
    EXPECT_THAT(StartProblems(*board), ::testing::IsEmpty());
    for (const Box& box : board->obstacles)
      EXPECT_TRUE(box.x0 >= board->minX && box.x1 <= board->maxX && box.z0 >= board->minZ && box.z1 <= board->maxZ);
  }
}

TEST(ShippedLevels, EachIsClearedWithinItsMoveTargetAndCountdown) {
  for (const Shipped& shipped : AllRecords()) {
    SCOPED_TRACE(shipped.path);
    const std::optional<Board> board = BoardFromRecord(shipped.record);
    ASSERT_TRUE(board);
    const Solution solution = Solve(*board);
    ASSERT_EQ(solution.status, Solution::Status::Solved);
    EXPECT_TRUE(Clears(*board, solution.moves));
    EXPECT_EQ(static_cast<int>(solution.moves.size()), solution.minMoves);
    // The multiplier is the least number of moves, so the move limit can always be met.
    EXPECT_EQ(shipped.record.ChallengeTimeMultiplier, solution.minMoves);
    const Targets targets = TargetsFor(shipped.record.ChallengeTimeMultiplier);
    EXPECT_GE(targets.targetMoves, solution.minMoves);
    // Any boss record can come up as a giant one (530 is not a multiple of 7): a swift player
    // clears it before the countdown ends.
    if (shipped.type == CurrentChallengeType::BossChallenge) {
      EXPECT_LE(Measure(*board, solution).seconds, targets.targetTime);
    }
  }
}

TEST(ShippedLevels, TheFirstLevelIsClearedByTheTutorialsThreeSwipes) {
  const LevelData& record = AllRecords().front().record;
  ASSERT_EQ(record.CarData.size(), 3u);
  const std::optional<Board> board = BoardFromRecord(record);
  ASSERT_TRUE(board);
  const Rules rules(*board);
  // The tutorial shows car "0" Right, then "1" Left, then "2" Down, and moves its hand on when
  // a car drives off; each swipe sends its car to the road.
  State state = board->start;
  const SolverMove steps[] = {{0, SwipeDirection::Right}, {1, SwipeDirection::Left}, {2, SwipeDirection::Down}};
  for (const SolverMove& step : steps) {
    Outcome outcome{};
    state = Apply(rules, state, step.car, step.swipe, &outcome);
    EXPECT_EQ(outcome, Outcome::Road) << "car " << step.car;
  }
  EXPECT_EQ(rules.Present(state), CarMask{0});
  EXPECT_EQ(record.ChallengeTimeMultiplier, 3);
  // Car "2" waits for both others: swiped Down first it does not leave.
  Outcome outcome{};
  Apply(rules, board->start, 2, SwipeDirection::Down, &outcome);
  EXPECT_NE(outcome, Outcome::Road);
}

TEST(ShippedLevels, DifficultyRisesAndBossesAreAStepHarder) {
  const auto& all = AllRecords();
  auto meanMoves = [&](CurrentChallengeType type, int from, int to) {
    double sum = 0;
    int n = 0;
    for (const Shipped& shipped : all)
      if (shipped.type == type && shipped.index >= from && shipped.index <= to) {
        sum += shipped.record.ChallengeTimeMultiplier;
        ++n;
      }
    return sum / n;
  };
  const int bounds[] = {1, 30, 60, 120, 200, 350, 575};
  for (std::size_t k = 1; k + 1 < std::size(bounds); ++k)
    EXPECT_LT(meanMoves(CurrentChallengeType::Level, bounds[k - 1], bounds[k] - 1),
              meanMoves(CurrentChallengeType::Level, bounds[k], bounds[k + 1] - 1))
        << "levels from " << bounds[k];
  // Boss b is first offered after level 4 (b - 1).
  EXPECT_GT(meanMoves(CurrentChallengeType::BossChallenge, 2, 50), meanMoves(CurrentChallengeType::Level, 4, 196));
  EXPECT_GT(meanMoves(CurrentChallengeType::BossChallenge, 51, 143), meanMoves(CurrentChallengeType::Level, 200, 568));
}

}  // namespace
