#pragma once
// The look of one car theme: a base material that every car copies, and one mesh and one
// texture per car length class (indexed by CarType: X3 0, X4 1, X5 2). Assets are named by
// their resource paths.
#include <string>
#include <vector>

#include "engine/json/json_record.h"

struct CarThemeData {
  std::string material;
  std::vector<std::string> mesh;
  std::vector<std::string> textures;
};
RINGROAD_JSON_RECORD(CarThemeData, material, mesh, textures);
