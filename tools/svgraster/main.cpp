// ringroad_svgraster: draws the UI art from its SVG sources into PNG pictures.
//   ringroad_svgraster SVG_DIR OUT_DIR          every SVG_DIR/<name>.svg to OUT_DIR/<name>.png,
//                                               and OUT_DIR/Sprites.json with sizes and borders
//   ringroad_svgraster --check SVG_DIR OUT_DIR  every picture there, the right size, not blank;
//                                               exit 1 on any fault
//
// A source marks a nine-slice picture on its root element with
// data-slice="LEFT BOTTOM RIGHT TOP" (pixels from each edge). Pictures are drawn at the
// size the source declares: one pixel to a unit of the 1080 x 1920 reference canvas.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "raster.h"
#include "sources.h"

namespace {

int Usage(std::ostream& out, int code) {
  out << "usage: ringroad_svgraster SVG_DIR OUT_DIR | --check SVG_DIR OUT_DIR\n";
  return code;
}

int DrawAll(const std::filesystem::path& sources, const std::filesystem::path& out) {
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::cerr << "ringroad_svgraster: cannot create " << out.string() << ": " << ec.message() << '\n';
    return 1;
  }
  std::vector<svgraster::Source> found;
  std::string error;
  if (!svgraster::FindSources(sources, found, error)) {
    std::cerr << "ringroad_svgraster: " << error << '\n';
    return 1;
  }
  std::vector<svgraster::Drawn> drawn;
  for (const svgraster::Source& source : found) {
    svgraster::Drawn picture;
    if (!svgraster::Draw(source, out / (source.name + ".png"), picture, error)) {
      std::cerr << "ringroad_svgraster: " << error << '\n';
      return 1;
    }
    drawn.push_back(picture);
  }
  if (!svgraster::WriteManifest(drawn, out / "Sprites.json", error)) {
    std::cerr << "ringroad_svgraster: " << error << '\n';
    return 1;
  }
  std::cout << "ringroad_svgraster: drew " << drawn.size() << " pictures into " << out.string() << '\n';
  return 0;
}

int CheckAll(const std::filesystem::path& sources, const std::filesystem::path& out) {
  std::vector<svgraster::Source> found;
  std::string error;
  if (!svgraster::FindSources(sources, found, error)) {
    std::cerr << "ringroad_svgraster: " << error << '\n';
    return 1;
  }
  int faults = 0;
  for (const svgraster::Source& source : found)
    if (!svgraster::Check(source, out / (source.name + ".png"), error)) {
      std::cerr << "ringroad_svgraster: " << error << '\n';
      ++faults;
    }
  std::cout << "ringroad_svgraster: " << found.size() - faults << " of " << found.size() << " pictures good\n";
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return Usage(std::cout, 0);
  if (args.size() == 3 && args[0] == "--check") return CheckAll(args[1], args[2]);
  if (args.size() == 2 && args[0][0] != '-') return DrawAll(args[0], args[1]);
  return Usage(std::cerr, 2);
}
