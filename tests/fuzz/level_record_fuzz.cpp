// Level records as the game reads them. Any text either reads as a record or is refused with
// a message; a record that reads is checked, a checked one has its walking paths ordered and
// grouped, and every record writes back to a text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/level/board_geometry.h"
#include "game/level/level_check.h"
#include "game/level/level_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = ParseLevelData(text, &error);
  engine::Log::Clear();
  if (!record) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // Only a record that passes the check reaches the builder; its counts keep this quick.
  if (LevelRecordProblem(*record).empty()) {
    if (record->MovingObstaclePath.size() > 1) board::OrderSinglePath(record->MovingObstaclePath);
    std::string problem;
    board::GroupPaths(record->MovingObstaclePaths, record->MovingObstaclePathsCount, &problem);
  }
  const auto again = ParseLevelData(LevelDataToText(*record));
  if (!again || !(*again == *record)) __builtin_trap();
  engine::Log::Clear();
  return 0;
}
