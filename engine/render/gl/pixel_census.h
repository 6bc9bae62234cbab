#pragma once
// Counts the fragments each draw of a frame leaves on the surface, with occlusion queries:
// for finding where a frame's fill time goes. Slow (the counts are waited for), so only
// switched on to measure.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine::gl {

class PixelCensus {
 public:
  PixelCensus() = default;
  ~PixelCensus();
  PixelCensus(const PixelCensus&) = delete;
  PixelCensus& operator=(const PixelCensus&) = delete;

  // Starts counting a draw; every Begin is closed by End before the next.
  void Begin(std::string what);
  void End();
  // The counts of the draws since the last Collect, in draw order (waits for them).
  std::vector<DrawPixels> Collect();

 private:
  std::vector<GLuint> queries_;  // pooled, one per draw of a frame
  std::vector<std::string> names_;
  bool open_ = false;
};

}  // namespace engine::gl
