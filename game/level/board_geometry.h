#pragma once
// The geometry the level builder derives from the lot plane and the level record: the lot
// bounds, the exit ring, the nearest ring point, the placement of obstacle cells, the
// walking order of a path and the cutting of several paths into groups, the half turn of a
// turned level and the camera fit. Pure functions over world units (one cell is 10 by 10).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"
#include "game/level/level_data.h"

namespace board {

inline constexpr float kOffSetInY = -4;         // height of cars, obstacles, roads and people
inline constexpr float kCheckDistance = 11;     // a cell this near an edge is a wall
inline constexpr float kNearestRingLimit = 1000;

// The world bounds of the lot plane's collider; top and bottom are its heights.
struct LotBounds {
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0, top = 0, bottom = 0;
  bool operator==(const LotBounds&) const = default;
};
LotBounds LotBoundsOf(const engine::Bounds& bounds);

// The exit ring: top row, top-right corner, right column, bottom-right corner, bottom row,
// bottom-left corner, then the left column and 40 points up the exit road; 2 sx + 2 sz + 43
// points. sx and sz are the lot plane's scale x and z, cut toward zero.
std::vector<engine::Vector3> ExitRing(const LotBounds& lot, float scaleX, float scaleZ);

// Index of the nearest ring point within 1000 (the later one of equals); 0 when none is.
int NearestRingIndex(const std::vector<engine::Vector3>& ring, engine::Vector3 position);

// Edge tests of an obstacle cell (x, z).
bool IsNearBoundary(const LotBounds& lot, float x, float z);
bool IsNearUpperOrLowerLine(float minZ, float maxZ, float z);

// Where an obstacle cell goes: a wall at an edge (turned 90 degrees near the top or bottom
// edge), an inner obstacle otherwise; always at height -4.
struct ObstaclePlacement {
  bool wall = false;
  engine::Vector3 position;
  engine::Vector3 rotation;  // Euler angles, degrees
  bool operator==(const ObstaclePlacement&) const = default;
};
ObstaclePlacement PlaceObstacle(const LotBounds& lot, const Float_Vector& cell);

// The points of one walking path in walking order: a greedy nearest-neighbour chain that
// restarts from the other end (up to 19 times) while a jump is longer than 15. Quadratic
// in the points: each step looks at every point once. comparisons, when given, is raised by
// the number of point comparisons made (for tests).
std::vector<Float_Vector> OrderSinglePath(const std::vector<Float_Vector>& points,
                                          std::uint64_t* comparisons = nullptr);

// MovingObstaclePaths cut into consecutive groups of MovingObstaclePathsCount points. An
// unfinished last group forms no path; neither does a group without a count, or with a count
// below 1, nor any point after it. problem gets a line for people when points were left over.
std::vector<std::vector<Float_Vector>> GroupPaths(const std::vector<Float_Vector>& points,
                                                  const std::optional<std::vector<int>>& counts,
                                                  std::string* problem = nullptr);

// p turned by 180 degrees about the lot's vertical centre line.
engine::Vector3 ReversePosition(const LotBounds& lot, engine::Vector3 p);

}  // namespace board
