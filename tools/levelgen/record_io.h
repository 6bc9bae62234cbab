#pragma once
// Level records as the game ships them: one line of JSON, whole numbers written without a
// fraction, and the y of points that nothing reads (car positions and footprints, obstacle
// cells, walking path points) left out, so that it reads as 0.
#include <filesystem>
#include <string>

#include "game/level/level_data.h"

namespace levelgen {

std::string CompactRecordText(const LevelData& record);

// Writes the text to the file, making its folder; false when it cannot be written.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace levelgen
