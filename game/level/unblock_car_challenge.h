#pragma once
// The record of an unblock-car challenge: a walled lot from which one car must be freed, and
// the hint walk-through's steps, one car move each. Plain JSON records; members match
// exactly, an omitted member keeps its default.
#include <vector>

#include "engine/json/json_record.h"
#include "game/level/level_data.h"

// One hint step: the car (by car number) and its move in cells; the sign gives the way
// (negative: Left for a Horizontal car, Down for a Verticle one, on an unturned lot).
struct HintData {
  int index = 0;
  int direction = 0;
  bool operator==(const HintData&) const = default;
};
RINGROAD_JSON_RECORD(HintData, index, direction);

struct UnblockCarChallengeData {
  Float_Vector PlaneScale;          // lot width x and depth z in cells
  std::vector<CarDataNew> CarData;  // as in a level record
  int trueCarIndex = 0;             // the car number of the car to be freed
  std::vector<HintData> hintDataList;
  bool operator==(const UnblockCarChallengeData&) const = default;
};
RINGROAD_JSON_RECORD(UnblockCarChallengeData, PlaneScale, CarData, trueCarIndex, hintDataList);
