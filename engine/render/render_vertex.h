#pragma once
// The vertex layout the renderer streams to the GPU: 36 bytes, interleaved.
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct RenderVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];  // RGBA, 0 to 255

  static RenderVertex Make(Vector3 p, Vector3 n, Vector2 t, Color c);
};
static_assert(sizeof(RenderVertex) == 36);

}  // namespace engine
