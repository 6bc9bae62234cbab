#pragma once
// A picture in memory: 8-bit RGBA, rows from top to bottom. Decoded downloads and
// generated pictures come as these; the renderer uploads them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Texture {
  std::string name;
  int width = 0, height = 0;        // pixels
  std::vector<std::uint8_t> rgba;   // width * height * 4 bytes

  // How the renderer samples it.
  enum class Filter { Bilinear, Point };
  enum class Wrap { Repeat, Clamp };
  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Repeat;
  // Raise after changing the pixels in place, so the renderer uploads them again.
  std::uint32_t revision = 0;
};

}  // namespace engine
