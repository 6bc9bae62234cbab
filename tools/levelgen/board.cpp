/*
 * Turns a level record into a board in whole units and checks how it starts. BoardFromRecord reads
 * the lot, then cars, obstacle cells and walking paths, and gives up with a reason at the first
 * lot, car or cell value that does not fit; path points are rounded outward instead. Cars and
 * start positions are added in step, so one index serves both. StartProblems relies on that and,
 * unlike the loader, goes on after a problem to gather the rest.
 */
#include "tools/levelgen/board.h"

#include <algorithm>
#include <cmath>

#include "game/level/board_geometry.h"
#include "game/level/level_selection.h"

namespace levelgen {
namespace {
// The whole number a record value stands for, or empty when it is not one.
std::optional<int> Whole(float value) {
  // The limit keeps positions within the 16 bits of a State entry and clear of kGone.
  if (!std::isfinite(value) || std::fabs(value) > 30000) return std::nullopt;
  const float rounded = std::round(value);
  // Absorbs float noise: 4.9995 becomes 5, but 4.99 is refused.
  if (std::fabs(value - rounded) > 1e-3f) return std::nullopt;
  return static_cast<int>(rounded);
}

std::nullopt_t Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

// Rounds outward before adding reach, so the box never falls short: x from 3.5 to 12 with reach 10
// gives -7 to 22. A slanted segment gets its whole bounding rectangle.
Box Around(const Float_Vector& a, const Float_Vector& b, int reach) {
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))) - reach;
  const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))) + reach;
  const int z0 = static_cast<int>(std::floor(std::min(a.z, b.z))) - reach;
  const int z1 = static_cast<int>(std::ceil(std::max(a.z, b.z))) + reach;
  return {x0, x1, z0, z1};
}
}  // namespace

int HalfLength(CarType type) {
  switch (type) {
    case CarType::X3: return 15;
    case CarType::X4: return 20;
    case CarType::X5: return 25;
  }
  return 15;
}

Box Board::CarBox(int i, int along) const {
  const CarSpec& car = cars[static_cast<std::size_t>(i)];
  if (car.horizontal) return {along - car.half, along + car.half, car.lane - kHalfWidth, car.lane + kHalfWidth};
  return {car.lane - kHalfWidth, car.lane + kHalfWidth, along - car.half, along + car.half};
}

std::vector<std::vector<Float_Vector>> WalkingPaths(const LevelData& data) {
  std::vector<std::vector<Float_Vector>> paths;
  // A single path of one point is dropped here, but a group may still hold just one.
  if (data.MovingObstaclePath.size() > 1) paths.push_back(board::OrderSinglePath(data.MovingObstaclePath));
  for (auto& group : board::GroupPaths(data.MovingObstaclePaths, data.MovingObstaclePathsCount))
    paths.push_back(std::move(group));
  return paths;
}

std::optional<Board> BoardFromRecord(const LevelData& data, std::string* error) {
  if (!data.PlaneScale) return Fail(error, "no PlaneScale");
  const auto sx = Whole(data.PlaneScale->x), sz = Whole(data.PlaneScale->z);
  if (!sx || !sz || *sx < 1 || *sz < 1) return Fail(error, "PlaneScale is not a whole lot");
  if (kCell * *sx > kRayReach || kCell * *sz > kRayReach) return Fail(error, "the lot is longer than a car's rays reach");
  Board board;
  board.sx = *sx;
  board.sz = *sz;
  // Half a cell is 5 units, so an odd count stays whole too: 7 cells span -35 to 35.
  board.minX = -5 * board.sx;
  board.maxX = 5 * board.sx;
  board.minZ = -5 * board.sz;
  board.maxZ = 5 * board.sz;
  for (std::size_t i = 0; i < data.CarData.size(); ++i) {
    const CarDataNew& car = data.CarData[i];
    const auto x = Whole(car.Position.x), z = Whole(car.Position.z);
    if (!x || !z) return Fail(error, "car " + std::to_string(i) + " is not on whole units");
    CarSpec spec;
    // The longer side sets the axis; equal sides count as vertical.
    spec.horizontal = car.Scale.x > car.Scale.z;
    spec.half = HalfLength(CarTypeOf(car.Scale.x, car.Scale.z));
    spec.lane = spec.horizontal ? *z : *x;
    board.cars.push_back(spec);
    board.start.push_back(static_cast<std::int16_t>(spec.horizontal ? *x : *z));
  }
  for (const Float_Vector& cell : data.WallData) {
    const auto x = Whole(cell.x), z = Whole(cell.z);
    if (!x || !z) return Fail(error, "an obstacle cell is not on whole units");
    board.obstacles.push_back({*x - kCell / 2, *x + kCell / 2, *z - kCell / 2, *z + kCell / 2});
  }
  for (const auto& path : WalkingPaths(data)) {
    ++board.walkingPaths;
    // A lone point has no segment, so it gets a square of its own. Longer paths get one box per
    // pair of neighbours, with none from the last point back to the first.
    if (path.size() == 1) board.walkways.push_back(Around(path[0], path[0], kWalkwayReach));
    for (std::size_t i = 1; i < path.size(); ++i)
      board.walkways.push_back(Around(path[i - 1], path[i], kWalkwayReach));
  }
  return board;
}

std::vector<std::string> StartProblems(const Board& board) {
  std::vector<std::string> problems;
  const Box lot = board.LotBox();
  const int n = static_cast<int>(board.cars.size());
  for (int i = 0; i < n; ++i) {
    const Box box = board.CarBox(i, board.start[static_cast<std::size_t>(i)]);
    const std::string name = "car " + std::to_string(i);
    // A car flush with the lot's edge still counts as inside.
    if (box.x0 < lot.x0 || box.x1 > lot.x1 || box.z0 < lot.z0 || box.z1 > lot.z1)
      problems.push_back(name + " is not inside the lot");
    // Starting past i reports each pair once, under the lower index.
    for (int j = i + 1; j < n; ++j)
      if (box.Overlaps(board.CarBox(j, board.start[static_cast<std::size_t>(j)])))
        problems.push_back(name + " overlaps car " + std::to_string(j));
    for (const Box& obstacle : board.obstacles)
      if (box.Overlaps(obstacle)) problems.push_back(name + " overlaps an obstacle");
    for (const Box& walkway : board.walkways)
      if (box.Overlaps(walkway)) problems.push_back(name + " stands on a walking path");
  }
  return problems;
}

}  // namespace levelgen
