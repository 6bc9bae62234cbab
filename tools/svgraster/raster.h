#pragma once
// Drawing one SVG source to PNG with librsvg and cairo, and checking the result.
#include <filesystem>
#include <string>
#include <vector>

#include "sources.h"

namespace svgraster {

struct Drawn {
  Source source;
  int width = 0, height = 0;  // pixels
};

bool Draw(const Source& source, const std::filesystem::path& png, Drawn& drawn, std::string& error);
// {"Name": {"width": w, "height": h, "border": [l, b, r, t]}, ...}; border only when sliced.
bool WriteManifest(const std::vector<Drawn>& drawn, const std::filesystem::path& file, std::string& error);
// The picture exists, has the source's size, and is neither empty nor of one flat colour.
bool Check(const Source& source, const std::filesystem::path& png, std::string& error);

}  // namespace svgraster
