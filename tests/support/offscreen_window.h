#pragma once
// A window that draws offscreen, for tests that read frames back.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace enginetest {

// Null with the reason in error when no offscreen OpenGL context can be made here.
inline std::shared_ptr<engine::Window> OpenOffscreenWindow(int width, int height, std::string& error,
                                                           bool gles = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  options.gles = gles;
  return engine::Window::Open(options, &error);
}

}  // namespace enginetest
