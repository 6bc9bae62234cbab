/*
 * Packs vertex attributes into the GPU layout, turning float colour channels into bytes.
 */
#include "engine/render/render_vertex.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Clamped before scaling: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }
}  // namespace

RenderVertex RenderVertex::Make(Vector3 p, Vector3 n, Vector2 t, Color c) {
  return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

}  // namespace engine
