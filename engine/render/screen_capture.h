#pragma once
// Screen capture: the last drawn frame written to a PNG file. The renderer installs how a
// frame is read back; tests install their own frames.
#include <functional>
#include <optional>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class ScreenCapture {
 public:
  // Writes the last drawn frame to a PNG file; false, with a log line, when there is no
  // renderer to read it from or the file cannot be written.
  static bool Capture(const std::string& path);
  // How a frame is read back (rows top to bottom); empty removes it.
  static void SetSource(std::function<std::optional<Texture>()> source);
};

}  // namespace engine
