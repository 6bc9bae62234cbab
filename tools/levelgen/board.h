#pragma once
// The board of a level record as the solver sees it, in whole world units.
//
// The lot plane stands at the origin: a lot of sx by sz cells spans x from -5 sx to 5 sx and
// z from -5 sz to 5 sz. Every car slides along its own axis only, so a car is its fixed lane
// (the coordinate across its axis) and one moving coordinate along it. Car colliders are twice
// the way check's side offset wide and 30, 40 or 50 long, centred on the car's position; walls
// and inner obstacles fill their 10 by 10 cell. Boxes are open: touching faces do not overlap.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/level/level_data.h"
#include "game/level/way_check.h"

namespace levelgen {

// A number of the way check in the board's whole units; not a constant when it is not whole.
constexpr int WholeUnits(float value) {
  const int whole = static_cast<int>(value);
  if (static_cast<float>(whole) != value) throw std::logic_error("the board model needs whole world units");
  return whole;
}

inline constexpr int kCell = 10;  // world units per cell
inline constexpr int kHalfWidth = WholeUnits(DefaultWayCheckDef().sideOffset);  // half a car collider's width
inline constexpr int kBumpRest = WholeUnits(DefaultWayCheckDef().bumpRest);     // a bumped car's rest short of its stop point
inline constexpr int kRayReach = WholeUnits(DefaultWayCheckDef().rayReach);     // no lot side may be longer
inline constexpr int kWalkwayReach = 10;  // no car may rest closer than this to a walking path
inline constexpr std::int16_t kGone = std::numeric_limits<std::int16_t>::min();

// Half the collider length of a length class: 15, 20 or 25.
int HalfLength(CarType type);

// An axis-aligned box (x0, x1) x (z0, z1).
struct Box {
  int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
  bool operator==(const Box&) const = default;
};

struct CarSpec {
  bool horizontal = true;  // slides along x (Left/Right); otherwise along z (Up/Down)
  int lane = 0;            // fixed coordinate across the axis: z of a horizontal car, x of a vertical one
  int half = 15;           // half the collider length
};

// The moving coordinate of every car (x of a horizontal car, z of a vertical one), or kGone
// once the car has reached the road.
using State = std::vector<std::int16_t>;

struct Board {
  int sx = 0, sz = 0;
  int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  std::vector<CarSpec> cars;
  State start;
  std::vector<Box> obstacles;  // walls and inner obstacles
  std::vector<Box> walkways;   // no car may come to rest overlapping one of these
  int walkingPaths = 0;        // the paths the walkways come from

  // The collider of car i at moving coordinate along.
  Box CarBox(int i, int along) const;
  Box LotBox() const { return {minX, maxX, minZ, maxZ}; }
};

// The board of a record. Empty, with a reason, when the record lacks what a build relies on
// (PlaneScale, a whole-unit lot no side of which is longer than a ray reaches, positions in
// whole world units).
std::optional<Board> BoardFromRecord(const LevelData& data, std::string* error = nullptr);

// The walking paths of a record as the builder walks them: the single path in walking order
// when it holds more than one point, then MovingObstaclePaths cut by MovingObstaclePathsCount.
// Points that form no complete group are left out.
std::vector<std::vector<Float_Vector>> WalkingPaths(const LevelData& data);

// What is wrong with the start of a board: a car outside the lot, two colliders overlapping,
// a car resting on a walkway. Empty when nothing is.
std::vector<std::string> StartProblems(const Board& board);

}  // namespace levelgen
