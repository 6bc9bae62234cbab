#pragma once
// The sanity check a level record passes after it is read and before anything is built from
// it: finite numbers, a lot of a playable size, counts the builder can handle in a frame and
// every car, obstacle cell and walking-path point inside the lot. The lot is centred on the
// world origin; one cell is 10 by 10 world units. A record without PlaneScale has no lot to
// check against (the builder ends its build on its own).
#include <cstddef>
#include <string>

#include "game/level/level_data.h"

struct LevelRecordLimits {
  float minLotCells = 1;              // lot side (PlaneScale x and z), cells
  float maxLotCells = 64;             // lot side, cells
  float minCarCells = 1;              // car footprint side (Scale x and z), cells
  float cellUnits = 10;               // world units per cell side
  std::size_t maxCars = 512;          // CarData entries, also CarId entries
  std::size_t maxWalls = 4096;        // WallData cells
  std::size_t maxPathPoints = 1024;   // MovingObstaclePath and MovingObstaclePaths together, also path counts
  float edgeTolerance = 0.01f;        // world units a footprint or point may stand past the lot's edge
};

inline constexpr LevelRecordLimits kLevelRecordLimits{};

// Empty when the record passes; else what is wrong with it, naming the member
// ("CarData item 3: footprint 2 by 70 cells at (0, 5) leaves the lot").
std::string LevelRecordProblem(const LevelData& data, const LevelRecordLimits& limits = kLevelRecordLimits);
