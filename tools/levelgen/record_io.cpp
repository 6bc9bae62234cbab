/*
 * Turns a record into compact JSON text and writes text to disk. Heights are dropped first, then
 * whole floats become integers.
 */
#include "tools/levelgen/record_io.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace levelgen {
namespace {
using engine::json::Json;

// Whole floats become integers, recursively.
void WholeNumbers(Json& json) {
  if (json.is_number_float()) {
    const double value = json.get<double>();
    // So -5.0 is written as -5 while 2.5 stays; the bound keeps the cast within range.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e9)
      json = static_cast<long long>(value);
    return;
  }
  if (json.is_structured())
    for (Json& item : json) WholeNumbers(item);
}

void DropY(Json& point) {
  if (point.is_object()) point.erase("y");
}
}  // namespace

std::string CompactRecordText(const LevelData& record) {
  Json json = LevelDataToJson(record);
  for (Json& car : json["CarData"]) {
    DropY(car["Position"]);
    DropY(car["Scale"]);
  }
  for (const char* list : {"WallData", "MovingObstaclePath", "MovingObstaclePaths"})
    for (Json& point : json[list]) DropY(point);
  WholeNumbers(json);
  return engine::json::ToText(json);
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  // The error code form does not throw; if the folder is missing afterwards, opening the file
  // fails and false is returned.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text << '\n';
  return static_cast<bool>(out);
}

}  // namespace levelgen
