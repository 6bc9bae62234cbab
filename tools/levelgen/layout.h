#pragma once
// A lot laid out on its cell grid, before it becomes a level record: border walls, inner
// obstacles, walkways (two-cell lanes across the lot with a walking path down the middle) and
// cars. Cell (i, j) is column i from the left and row j from the bottom.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/level/level_data.h"

namespace levelgen {

struct LayoutCar {
  bool horizontal = true;
  int i = 0, j = 0;  // lowest column and row of the footprint
  int length = 3;    // cells along the axis; two cells across
  bool operator==(const LayoutCar&) const = default;
};

class Layout {
 public:
  enum class Cell : std::uint8_t { Free, Obstacle, Walkway, Car };

  Layout(int sx, int sz);

  int sx() const { return sx_; }
  int sz() const { return sz_; }
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < sx_ && j < sz_; }
  bool OnBorder(int i, int j) const { return i == 0 || j == 0 || i == sx_ - 1 || j == sz_ - 1; }
  Cell At(int i, int j) const { return cells_[static_cast<std::size_t>(j * sx_ + i)]; }

  // An obstacle cell: a wall on the border ring, an inner obstacle elsewhere.
  void AddObstacle(int i, int j);
  // The same on a free cell, unless it would close both ends of some car's way; false when
  // nothing was added.
  bool AddObstacleKeepingWays(int i, int j);
  // A walkway over rows j, j + 1 (horizontal) or columns i, i + 1; false when it would cross a
  // car or an obstacle away from the border.
  bool AddWalkway(bool horizontal, int index);
  // Whether a car fits: inside the lot, on free cells, and with a way to the road that no wall
  // or obstacle closes at least at one end.
  bool Fits(const LayoutCar& car) const;
  void AddCar(const LayoutCar& car);
  // Whether walls or obstacles close both ends of the car's way.
  bool WalledIn(const LayoutCar& car) const;
  // Removes the last car added.
  void RemoveLastCar();

  const std::vector<LayoutCar>& cars() const { return cars_; }
  const std::vector<std::pair<int, int>>& obstacles() const { return obstacles_; }
  const std::vector<std::vector<Float_Vector>>& walkingPaths() const { return paths_; }

  // World coordinates: the lot spans -5 sx .. 5 sx by -5 sz .. 5 sz.
  int CellX(int i) const { return -5 * sx_ + 10 * i + 5; }
  int CellZ(int j) const { return -5 * sz_ + 10 * j + 5; }

  // The record: cars in the given order (indices into cars()), CarId 0, 1, ... in that order.
  LevelData ToRecord(const std::string& name, const std::vector<int>& carOrder, int challengeTimeMultiplier) const;

 private:
  void Set(int i, int j, Cell cell) { cells_[static_cast<std::size_t>(j * sx_ + i)] = cell; }
  bool ObstacleInRun(bool alongX, int fixedLo, int from, int to) const;

  int sx_, sz_;
  std::vector<Cell> cells_;
  std::vector<std::pair<int, int>> obstacles_;
  std::vector<std::vector<Float_Vector>> paths_;
  std::vector<LayoutCar> cars_;
};

}  // namespace levelgen
