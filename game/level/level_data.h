#pragma once
// The level record read from JSON text ("Data/LevelData/Level3"): the lot, its cars, its
// obstacle cells and its walking paths, and the enumerations shared by the board code.
//
// Positions are world units (one cell is 10 by 10); a car's Scale is its footprint in cells.
// Member names match without regard to case; members the record does not declare are
// ignored. An omitted list reads as empty; PlaneScale, CarId and MovingObstaclePathsCount
// stay absent when omitted; ChallengeTimeMultiplier reads as 0. A member given as null
// counts as omitted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_record.h"

// A point of a level record (x, y, z), or a car's footprint.
struct Float_Vector {
  float x = 0, y = 0, z = 0;
  bool operator==(const Float_Vector&) const = default;
};
RINGROAD_JSON_RECORD(Float_Vector, x, y, z);

// One car: where its object stands (x and z; y is not read) and its footprint in cells
// (x along world x, z along world z; y is not read).
struct CarDataNew {
  Float_Vector Position;
  Float_Vector Scale;
  bool operator==(const CarDataNew&) const = default;
};
RINGROAD_JSON_RECORD(CarDataNew, Position, Scale);

// Car length classes: 3, 4 and 5 cells long.
enum class CarType { X3 = 0, X4 = 1, X5 = 2 };
// The layout a level is shown in; Reverse is turned by 180 degrees about the lot's centre.
enum class RotateType { Default = 0, Reverse = 1 };
enum class SwipeDirection { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
// Horizontal cars slide along x, Verticle cars along z.
enum class VehicleOrientation { Horizontal = 0, Verticle = 1 };

// "Left", "Right", "Up", "Down"; "None" for None and any other value.
const char* SwipeName(SwipeDirection swipe);

class LevelData {
 public:
  std::string Name;                                           // never read
  std::optional<Float_Vector> PlaneScale;                     // lot width x and depth z in cells
  std::vector<CarDataNew> CarData;                            // spawn order; the index names a car
  std::optional<std::vector<int>> CarId;                      // car number of each car
  std::vector<Float_Vector> WallData;                         // obstacle cells, x and z
  std::vector<Float_Vector> MovingObstaclePath;               // one walking path, any order
  std::vector<Float_Vector> MovingObstaclePaths;              // several paths, one after the other
  std::optional<std::vector<int>> MovingObstaclePathsCount;   // points of each of those paths
  int ChallengeTimeMultiplier = 0;                            // base of the move and time targets

  bool operator==(const LevelData&) const = default;
};

// The record of a JSON text; empty, with a message in error, when the text does not parse or
// a member has the wrong type.
std::optional<LevelData> ParseLevelData(std::string_view text, std::string* error = nullptr);
// The members in declaration order; absent members are left out.
engine::json::Json LevelDataToJson(const LevelData& data);
std::string LevelDataToText(const LevelData& data);
