#pragma once
// Boss-challenge map records. Declared for the catalogue; nothing reads them yet.
#include <vector>

#include "engine/json/json_record.h"

struct ChallengeMapDataClass {
  int mapIndex = 1;
  bool isRightSideBuilding = true;
};
RINGROAD_JSON_RECORD(ChallengeMapDataClass, mapIndex, isRightSideBuilding);

struct ChallengeMapDetail {
  std::vector<ChallengeMapDataClass> challengeMapData;
};
RINGROAD_JSON_RECORD(ChallengeMapDetail, challengeMapData);
