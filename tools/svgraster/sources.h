#pragma once
// The SVG sources of the UI art: one picture per file, named after it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace svgraster {

struct Source {
  std::string name;  // file name without ".svg"
  std::filesystem::path file;
  std::optional<std::array<double, 4>> slice;  // left, bottom, right, top; pixels
};

// Every .svg file of the folder, sorted by name. False with the reason when the folder
// cannot be read, holds no source, or a data-slice attribute is not four sizes.
bool FindSources(const std::filesystem::path& folder, std::vector<Source>& sources, std::string& error);

}  // namespace svgraster
