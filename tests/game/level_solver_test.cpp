// The move rules and the solver of the level tools, on small hand-made lots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/board.h"
#include "tools/levelgen/layout.h"
#include "tools/levelgen/rules.h"
#include "tools/levelgen/solver.h"

namespace {
using namespace levelgen;

LayoutCar Horizontal(int i, int j, int length = 3) { return {true, i, j, length}; }
LayoutCar Vertical(int i, int j, int length = 3) { return {false, i, j, length}; }

// A lot of sx by sz cells with the cars in the order given (car k is index k) and obstacle cells.
Board MakeBoard(int sx, int sz, const std::vector<LayoutCar>& cars, const std::vector<std::pair<int, int>>& obstacles = {},
                std::optional<int> horizontalWalkway = std::nullopt) {
  Layout lot(sx, sz);
  if (horizontalWalkway) {
    EXPECT_TRUE(lot.AddWalkway(true, *horizontalWalkway));
  }
  for (const auto& [i, j] : obstacles) lot.AddObstacle(i, j);
  std::vector<int> order;
  for (const LayoutCar& car : cars) {
    order.push_back(static_cast<int>(lot.cars().size()));
    lot.AddCar(car);
  }
  std::optional<Board> board = BoardFromRecord(lot.ToRecord("Test", order, 0));
  EXPECT_TRUE(board);
  EXPECT_THAT(StartProblems(*board), ::testing::IsEmpty());
  return *board;
}

TEST(MoveRules, ASwipeSlidesToTheRoadOrRestsThreeUnitsShortOfWhatItHits) {
  // An 8 by 8 lot spans -40 .. 40 both ways; a horizontal car of 3 cells is 30 long.
  const struct {
    const char* what;
    std::vector<LayoutCar> cars;
    std::vector<std::pair<int, int>> obstacles;
    int sign;
    Outcome outcome;
    int along;  // rest of car 0
  } cases[] = {
      {"nothing ahead: the road", {Horizontal(0, 0)}, {}, 1, Outcome::Road, 0},
      {"nothing behind: the road", {Horizontal(2, 0)}, {}, -1, Outcome::Road, 0},
      // Car 1's face at x = 10: the stop point puts car 0's front there, the rest is 3 short.
      {"a car ahead in the lane", {Horizontal(0, 3), Horizontal(5, 3)}, {}, 1, Outcome::Rest, 10 - 15 - 3},
      // The wall cell (7, 3) fills x 30 .. 40.
      {"a wall cell ahead", {Horizontal(0, 3)}, {{7, 3}}, 1, Outcome::Rest, 30 - 15 - 3},
      // Front already touching: a slide of length 0, and the car settles 3 units back.
      {"touching what is ahead", {Horizontal(1, 3), Horizontal(4, 3)}, {}, 1, Outcome::Rest, -15 - 3},
      // Vertical car 1 over rows 2 .. 4 (z -20 .. 10) stops at neither of car 0's lines
      // z = -39, -30, -21: a side ray grazes nothing.
      {"a car one row beside the lane", {Horizontal(0, 0), Vertical(4, 2)}, {}, 1, Outcome::Road, 0},
      // Over rows 1 .. 3 it covers the side ray z = -21: that ray alone stops the car.
      // Its side face is at x = 1.
      {"a car over one row of the lane", {Horizontal(0, 0), Vertical(4, 1)}, {}, 1, Outcome::Rest, 1 - 15 - 3},
      // Parallel lanes one cell apart overlap; two cells apart they do not.
      {"a parallel car one cell across", {Horizontal(0, 2), Horizontal(4, 3)}, {}, 1, Outcome::Rest, 0 - 15 - 3},
      {"a parallel car two cells across", {Horizontal(0, 2), Horizontal(4, 4)}, {}, 1, Outcome::Road, 0},
      // Boxed in front and back: settling 3 units back would overlap the car behind.
      {"no room to settle", {Horizontal(3, 3), Horizontal(0, 3)}, {{6, 3}}, 1, Outcome::Illegal, 0},
      // At the lot edge the car would settle partly on the road.
      {"no room to settle at the edge", {Horizontal(0, 3), Horizontal(3, 3)}, {}, 1, Outcome::Illegal, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Board board = MakeBoard(8, 8, c.cars, c.obstacles);
    const Rules rules(board);
    const SlideResult slide = rules.Slide(board.start, 0, c.sign);
    EXPECT_EQ(slide.outcome, c.outcome);
    if (c.outcome == Outcome::Rest) {
      EXPECT_EQ(slide.along, c.along);
    }
  }
}

TEST(MoveRules, ACarAtRestThreeUnitsShortStaysWhereItIs) {
  const Board board = MakeBoard(8, 8, {Horizontal(0, 3), Horizontal(5, 3)});
  const Rules rules(board);
  Outcome outcome{};
  const State once = Apply(rules, board.start, 0, SwipeDirection::Right, &outcome);
  EXPECT_EQ(outcome, Outcome::Rest);
  const State twice = Apply(rules, once, 0, SwipeDirection::Right, &outcome);
  EXPECT_EQ(outcome, Outcome::Still);
  EXPECT_EQ(twice, once);
  // A swipe across the car's axis does nothing.
  EXPECT_EQ(Apply(rules, once, 0, SwipeDirection::Up, &outcome), once);
  EXPECT_EQ(outcome, Outcome::Still);
}

TEST(MoveRules, NoCarComesToRestOnAWalkwayButCarsMayCrossIt) {
  // A 8 by 12 lot (z -60 .. 60) with a walkway over rows 5 and 6: its path runs along z = 0 and
  // no car may rest within 10 of it. Car 0 stands in rows 0 .. 2 below it and slides up to the
  // obstacle cell in column 0.
  const struct {
    int obstacleRow;
    Outcome outcome;
  } cases[] = {{7, Outcome::Illegal}, {9, Outcome::Illegal}, {10, Outcome::Illegal}, {11, Outcome::Rest}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.obstacleRow);
    const Board board = MakeBoard(8, 12, {Vertical(0, 0)}, {{0, c.obstacleRow}}, 5);
    const Rules rules(board);
    EXPECT_EQ(rules.Slide(board.start, 0, 1).outcome, c.outcome);
  }
}

TEST(MoveRules, BlockersAndWallsAheadAgreeWithTheWayCheck) {
  const Board board = MakeBoard(8, 8, {Horizontal(0, 0), Vertical(4, 1), Horizontal(5, 4)}, {{0, 4}});
  const Rules rules(board);
  EXPECT_EQ(rules.Blockers(board.start, 0, 1), CarMask{0b010});
  EXPECT_EQ(rules.Blockers(board.start, 0, -1), CarMask{0});
  EXPECT_FALSE(rules.WallAhead(2, 1));
  EXPECT_TRUE(rules.WallAhead(2, -1));
  for (int car = 0; car < 3; ++car)
    for (int sign : {1, -1}) {
      const bool clear = !rules.WallAhead(car, sign) && rules.Blockers(board.start, car, sign) == 0;
      EXPECT_EQ(rules.Slide(board.start, car, sign).outcome == Outcome::Road, clear) << car << " " << sign;
    }
}

// Four cars around a hole, each held up inwards by the next and walled outwards:
//   A over the lane of D, B beside A's way, C under B's lane and beside D.
std::vector<LayoutCar> Ring(int gapAB) {
  const int bx = 7 + gapAB;
  return {Vertical(3, 3), Horizontal(4, 6), Vertical(bx, 5), Horizontal(bx - 1, 3)};
}
std::vector<std::pair<int, int>> RingWalls(int gapAB) {
  const int bx = 7 + gapAB;
  return {{3, 2}, {2, 6}, {bx, 8}, {bx + 2, 3}};
}

TEST(Solver, AHeldUpRingNeedsOneCarSlidAsideFirst) {
  const Board board = MakeBoard(12, 12, Ring(2), RingWalls(2));
  const Solution solution = Solve(board);
  ASSERT_EQ(solution.status, Solution::Status::Solved);
  EXPECT_EQ(solution.minMoves, 5);
  EXPECT_EQ(solution.moves.size(), 5u);
  EXPECT_TRUE(Clears(board, solution.moves));
  // Leaving in any order without a slide aside does not clear it.
  EXPECT_FALSE(Clears(board, {{0, SwipeDirection::Up}, {1, SwipeDirection::Right}, {2, SwipeDirection::Down},
                              {3, SwipeDirection::Left}}));
}

TEST(Solver, ARingWithNoRoomToSlideIsProvenUnclearable) {
  const Board board = MakeBoard(12, 12, Ring(0), RingWalls(0));
  const Solution solution = Solve(board);
  EXPECT_EQ(solution.status, Solution::Status::Unsolvable);
  EXPECT_GT(solution.expanded, 0u);
}

TEST(Solver, ChainsNeedOneSwipePerCarInTheRightOrder) {
  // Car 2 holds up car 1, which holds up car 0; walls close their other ways.
  const Board board = MakeBoard(8, 8, {Vertical(1, 1), Horizontal(1, 4), Vertical(4, 3)}, {{1, 0}, {0, 4}, {4, 2}});
  const Solution solution = Solve(board);
  ASSERT_EQ(solution.status, Solution::Status::Solved);
  EXPECT_EQ(solution.minMoves, 3);
  EXPECT_EQ(solution.moves, (std::vector<SolverMove>{
                                {2, SwipeDirection::Up}, {1, SwipeDirection::Right}, {0, SwipeDirection::Up}}));
  EXPECT_FALSE(Clears(board, {{0, SwipeDirection::Up}, {1, SwipeDirection::Right}, {2, SwipeDirection::Up}}));
}

TEST(Solver, ACarWalledInBothWaysCanNeverLeave) {
  const Board board = MakeBoard(8, 8, {Horizontal(2, 3)}, {{0, 3}, {7, 4}});
  EXPECT_EQ(Solve(board).status, Solution::Status::Unsolvable);
  EXPECT_EQ(Solve(MakeBoard(8, 8, {})).minMoves, 0);
}

TEST(Solver, GivesUpAtItsLimit) {
  const Board board = MakeBoard(12, 12, Ring(0), RingWalls(0));
  EXPECT_EQ(Solve(board, {.maxStored = 5}).status, Solution::Status::GaveUp);
}

TEST(WalkingPaths, CutByTheirCountsAsTheBuilderCutsThem) {
  LevelData data;
  for (int k = 0; k < 7; ++k) data.MovingObstaclePaths.push_back({static_cast<float>(10 * k), 0, 0});
  data.MovingObstaclePathsCount = std::vector<int>{3, 3, 5};
  auto paths = WalkingPaths(data);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1].front().x, 30);
  data.MovingObstaclePathsCount = std::vector<int>{2, 0, 2};
  EXPECT_EQ(WalkingPaths(data).size(), 1u);
  data.MovingObstaclePath = {{0, 0, 0}};
  data.MovingObstaclePathsCount.reset();
  EXPECT_TRUE(WalkingPaths(data).empty());
  // The single path is walked in the builder's order.
  data.MovingObstaclePath = {{10, 0, 0}, {0, 0, 0}, {20, 0, 0}};
  EXPECT_EQ(WalkingPaths(data), (std::vector<std::vector<Float_Vector>>{{{20, 0, 0}, {10, 0, 0}, {0, 0, 0}}}));
}

TEST(BoardFromRecord, NoLotSideIsLongerThanACarsRaysReach) {
  // The rays reach 500: a lot of 50 cells (500 units) is the longest one the solver takes.
  const struct {
    Float_Vector scale;
    bool board;
  } cases[] = {{{50, 1, 8}, true}, {{8, 1, 50}, true}, {{51, 1, 8}, false}, {{8, 1, 51}, false}};
  for (const auto& c : cases) {
    LevelData data;
    data.PlaneScale = c.scale;
    std::string error;
    EXPECT_EQ(BoardFromRecord(data, &error).has_value(), c.board) << c.scale.x << " by " << c.scale.z << ": " << error;
  }
}

}  // namespace
