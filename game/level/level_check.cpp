/*
 * Looks for the first reason to refuse a level record and returns it as text. List sizes are
 * tested first, then the lot, whose half sides become the limits for the cars, obstacle cells and
 * path points. The helpers share one convention: an empty string means no problem. The record
 * itself is never changed.
 */
#include "game/level/level_check.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Prints at most six significant digits without trailing zeros, so a side of 70 reads "70" and not
// "70.000000".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Item(const char* member, std::size_t index) {
  return std::string(member) + " item " + std::to_string(index);
}

bool Finite(const Float_Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The half sides of the lot in world units.
struct HalfLot {
  float x, z;
};

std::string TooMany(const char* what, std::size_t count, std::size_t limit) {
  return std::string(what) + ": " + std::to_string(count) + " entries, more than " + std::to_string(limit);
}

// x and z of each point inside the lot.
std::string PointsProblem(const char* member, const std::vector<Float_Vector>& points, HalfLot half,
                          const LevelRecordLimits& limits) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Float_Vector& p = points[i];
    // Must come before the range test: a NaN makes every > comparison false and would pass as
    // inside the lot. The height y gets no other test than this one.
    if (!Finite(p)) return Item(member, i) + ": a number that is not finite";
    if (std::abs(p.x) > half.x + limits.edgeTolerance || std::abs(p.z) > half.z + limits.edgeTolerance)
      return Item(member, i) + ": (" + Number(p.x) + ", " + Number(p.z) + ") lies outside the lot";
  }
  return {};
}

std::string CarsProblem(const std::vector<CarDataNew>& cars, HalfLot half, const LevelRecordLimits& limits) {
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const CarDataNew& car = cars[i];
    if (!Finite(car.Position) || !Finite(car.Scale)) return Item("CarData", i) + ": a number that is not finite";
    const float cellsX = car.Scale.x, cellsZ = car.Scale.z;
    const std::string footprint = Number(cellsX) + " by " + Number(cellsZ) + " cells";
    if (!(cellsX >= limits.minCarCells && cellsZ >= limits.minCarCells))
      return Item("CarData", i) + ": footprint " + footprint + " is smaller than one cell";
    // The absolute value covers both sides at once because the lot is centred on the origin. A car
    // 2 cells wide at x -15 reaches 15 + 2 * 10 / 2 = 25, too far for a lot 4 cells wide, whose
    // half side is 20.
    const float reachX = std::abs(car.Position.x) + cellsX * limits.cellUnits / 2;
    const float reachZ = std::abs(car.Position.z) + cellsZ * limits.cellUnits / 2;
    if (reachX > half.x + limits.edgeTolerance || reachZ > half.z + limits.edgeTolerance)
      return Item("CarData", i) + ": footprint " + footprint + " at (" + Number(car.Position.x) + ", " +
             Number(car.Position.z) + ") leaves the lot";
  }
  return {};
}

}  // namespace

std::string LevelRecordProblem(const LevelData& data, const LevelRecordLimits& limits) {
  // Both path lists share one limit, so the sum counts and not each list.
  const std::size_t pathPoints = data.MovingObstaclePath.size() + data.MovingObstaclePaths.size();
  // The sizes are settled before any loop runs over the entries, which bounds the work done on an
  // oversized record.
  if (data.CarData.size() > limits.maxCars) return TooMany("CarData", data.CarData.size(), limits.maxCars);
  // Only the length is limited; CarId may be shorter or longer than CarData.
  if (data.CarId && data.CarId->size() > limits.maxCars) return TooMany("CarId", data.CarId->size(), limits.maxCars);
  if (data.WallData.size() > limits.maxWalls) return TooMany("WallData", data.WallData.size(), limits.maxWalls);
  if (pathPoints > limits.maxPathPoints)
    return TooMany("MovingObstaclePath and MovingObstaclePaths", pathPoints, limits.maxPathPoints);
  // The counts themselves are not tested here; GroupPaths copes with values below 1 and with sums
  // that do not match.
  if (data.MovingObstaclePathsCount && data.MovingObstaclePathsCount->size() > limits.maxPathPoints)
    return TooMany("MovingObstaclePathsCount", data.MovingObstaclePathsCount->size(), limits.maxPathPoints);

  // Without a lot there is nothing to stand inside; the builder refuses such a record itself.
  HalfLot half{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  if (data.PlaneScale) {
    const Float_Vector& lot = *data.PlaneScale;
    if (!Finite(lot)) return "PlaneScale: a number that is not finite";
    if (!(lot.x >= limits.minLotCells && lot.x <= limits.maxLotCells && lot.z >= limits.minLotCells &&
          lot.z <= limits.maxLotCells))
      return "PlaneScale: a lot of " + Number(lot.x) + " by " + Number(lot.z) + " cells; each side must be " +
             Number(limits.minLotCells) + " to " + Number(limits.maxLotCells);
    // A lot 6 cells wide gives a half side of 30 units.
    half = {lot.x * limits.cellUnits / 2, lot.z * limits.cellUnits / 2};
  }
  // All four checks run before the loop starts; their order here decides which problem is
  // reported. Without PlaneScale the infinite half sides let any finite position pass, but the
  // tests for finite numbers and for the smallest footprint still apply.
  for (const std::string& problem :
       {CarsProblem(data.CarData, half, limits), PointsProblem("WallData", data.WallData, half, limits),
        PointsProblem("MovingObstaclePath", data.MovingObstaclePath, half, limits),
        PointsProblem("MovingObstaclePaths", data.MovingObstaclePaths, half, limits)})
    if (!problem.empty()) return problem;
  return {};
}
