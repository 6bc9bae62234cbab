/*
 * Keeps a lot twice over: as a grid of cell kinds, which the placement tests read, and as lists of
 * cars, obstacles and walking paths, from which the record is written. Each change has to update
 * both sides together. AddCar and AddObstacle do not test for room or ways, so callers ask Fits
 * first or use AddObstacleKeepingWays. ToRecord turns cells of 10 units into world positions
 * centred on the lot.
 */
#include "tools/levelgen/layout.h"

#include <algorithm>

namespace levelgen {

Layout::Layout(int sx, int sz) : sx_(sx), sz_(sz), cells_(static_cast<std::size_t>(sx * sz), Cell::Free) {}

void Layout::AddObstacle(int i, int j) {
  // Skipping a cell that is already an obstacle keeps it from being listed, and so written to the
  // record, twice.
  if (!Inside(i, j) || At(i, j) == Cell::Obstacle) return;
  Set(i, j, Cell::Obstacle);
  obstacles_.emplace_back(i, j);
}

bool Layout::AddObstacleKeepingWays(int i, int j) {
  if (!Inside(i, j) || At(i, j) != Cell::Free) return false;
  // The obstacle goes onto the grid first because WalledIn reads the grid; if some car loses its
  // last way, the cell is freed again.
  Set(i, j, Cell::Obstacle);
  for (const LayoutCar& car : cars_)
    if (WalledIn(car)) {
      Set(i, j, Cell::Free);
      return false;
    }
  obstacles_.emplace_back(i, j);
  return true;
}

bool Layout::AddWalkway(bool horizontal, int index) {
  const int across = horizontal ? sz_ : sx_;
  const int along = horizontal ? sx_ : sz_;
  // Both rows of the lane must stay off the border: with 8 cells across, index may run from 1 to
  // 5.
  if (index < 1 || index + 1 > across - 2) return false;
  // The whole lane is tested before any cell changes, so a refused walkway leaves the grid as it
  // was.
  for (int k = 0; k < along; ++k)
    for (int w = index; w <= index + 1; ++w) {
      const int i = horizontal ? k : w, j = horizontal ? w : k;
      const Cell cell = At(i, j);
      if (cell == Cell::Car || (cell == Cell::Obstacle && !OnBorder(i, j))) return false;
    }
  std::vector<Float_Vector> path;
  for (int k = 0; k < along; ++k) {
    for (int w = index; w <= index + 1; ++w) {
      const int i = horizontal ? k : w, j = horizontal ? w : k;
      // Border walls at the ends of the lane stay obstacles, and cells of a crossing walkway stay
      // as they are.
      if (At(i, j) == Cell::Free) Set(i, j, Cell::Walkway);
    }
    if (k == 0 || k == along - 1) continue;  // people walk between the border cells
    // The path runs down the middle of the two cells: on the grid line between them.
    const float middle = static_cast<float>(horizontal ? -5 * sz_ + 10 * (index + 1) : -5 * sx_ + 10 * (index + 1));
    Float_Vector point;
    if (horizontal) {
      point.x = static_cast<float>(CellX(k));
      point.z = middle;
    } else {
      point.x = middle;
      point.z = static_cast<float>(CellZ(k));
    }
    path.push_back(point);
  }
  paths_.push_back(std::move(path));
  return true;
}

// An empty run (from > to) gives false, so a car touching the edge counts as open on that side.
bool Layout::ObstacleInRun(bool alongX, int fixedLo, int from, int to) const {
  for (int k = from; k <= to; ++k)
    for (int w = fixedLo; w <= fixedLo + 1; ++w)
      if ((alongX ? At(k, w) : At(w, k)) == Cell::Obstacle) return true;
  return false;
}

bool Layout::Fits(const LayoutCar& car) const {
  const int wide = car.horizontal ? car.length : 2, deep = car.horizontal ? 2 : car.length;
  // Two opposite corners inside the lot make the unchecked At calls below valid.
  if (!Inside(car.i, car.j) || !Inside(car.i + wide - 1, car.j + deep - 1)) return false;
  for (int j = car.j; j < car.j + deep; ++j)
    for (int i = car.i; i < car.i + wide; ++i)
      if (At(i, j) != Cell::Free) return false;
  return !WalledIn(car);
}

bool Layout::WalledIn(const LayoutCar& car) const {
  if (car.horizontal)
    return ObstacleInRun(true, car.j, 0, car.i - 1) && ObstacleInRun(true, car.j, car.i + car.length, sx_ - 1);
  return ObstacleInRun(false, car.i, 0, car.j - 1) && ObstacleInRun(false, car.i, car.j + car.length, sz_ - 1);
}

void Layout::AddCar(const LayoutCar& car) {
  const int wide = car.horizontal ? car.length : 2, deep = car.horizontal ? 2 : car.length;
  for (int j = car.j; j < car.j + deep; ++j)
    for (int i = car.i; i < car.i + wide; ++i) Set(i, j, Cell::Car);
  cars_.push_back(car);
}

// Cells go back to Free, which is what they were if Fits accepted the car before AddCar.
void Layout::RemoveLastCar() {
  if (cars_.empty()) return;
  const LayoutCar car = cars_.back();
  cars_.pop_back();
  const int wide = car.horizontal ? car.length : 2, deep = car.horizontal ? 2 : car.length;
  for (int j = car.j; j < car.j + deep; ++j)
    for (int i = car.i; i < car.i + wide; ++i) Set(i, j, Cell::Free);
}

LevelData Layout::ToRecord(const std::string& name, const std::vector<int>& carOrder,
                           int challengeTimeMultiplier) const {
  LevelData record;
  record.Name = name;
  record.PlaneScale = Float_Vector{static_cast<float>(sx_), 1, static_cast<float>(sz_)};
  std::vector<int> ids;
  for (int index : carOrder) {
    const LayoutCar& car = cars_[static_cast<std::size_t>(index)];
    CarDataNew data;
    if (car.horizontal) {
      // The centre of the footprint: with sx_ 6, i 1 and length 3 this is -30 + 10 + 15 = -5, the
      // middle of -20 .. 10.
      data.Position.x = static_cast<float>(-5 * sx_ + 10 * car.i + 5 * car.length);
      data.Position.z = static_cast<float>(-5 * sz_ + 10 * (car.j + 1));
      data.Scale = {static_cast<float>(car.length), 1, 2};
    } else {
      data.Position.x = static_cast<float>(-5 * sx_ + 10 * (car.i + 1));
      data.Position.z = static_cast<float>(-5 * sz_ + 10 * car.j + 5 * car.length);
      data.Scale = {2, 1, static_cast<float>(car.length)};
    }
    // The id is the car's place in the record, not its index in cars_.
    ids.push_back(static_cast<int>(record.CarData.size()));
    record.CarData.push_back(data);
  }
  record.CarId = ids;
  for (const auto& [i, j] : obstacles_)
    record.WallData.push_back({static_cast<float>(CellX(i)), 0, static_cast<float>(CellZ(j))});
  // All paths go into one flat list; the counts tell a reader where each one ends.
  std::vector<int> counts;
  for (const auto& path : paths_) {
    counts.push_back(static_cast<int>(path.size()));
    record.MovingObstaclePaths.insert(record.MovingObstaclePaths.end(), path.begin(), path.end());
  }
  if (!counts.empty()) record.MovingObstaclePathsCount = counts;
  record.ChallengeTimeMultiplier = challengeTimeMultiplier;
  return record;
}

}  // namespace levelgen
