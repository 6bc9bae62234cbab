#include "engine/render/texel_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Level 0 is used up to a level of detail of 0.5 (2^0.5 texels a pixel) with linear filtering
// and nearest mip choice; under this bound, rounding in the driver's estimate cannot reach it.
constexpr float kMagnifiedUpTo = 1.25f;

// One triangle of the quad: texel steps per pixel from its two edges (affine mapping).
float TriangleTexelsPerPixel(Vector2 c0, Vector2 c1, Vector2 c2, Vector2 t0, Vector2 t1, Vector2 t2) {
  const Vector2 e1 = c1 - c0, e2 = c2 - c0;
  const float det = e1.x * e2.y - e2.x * e1.y;
  if (std::abs(det) < 1e-6f) return 0;  // no area: no pixels
  const Vector2 s1 = t1 - t0, s2 = t2 - t0;
  // d(uv)/dx and d(uv)/dy from the inverse of the edge matrix.
  const Vector2 per_x{(s1.x * e2.y - s2.x * e1.y) / det, (s1.y * e2.y - s2.y * e1.y) / det};
  const Vector2 per_y{(s2.x * e1.x - s1.x * e2.x) / det, (s2.y * e1.x - s1.y * e2.x) / det};
  return std::max(std::abs(per_x.x) + std::abs(per_x.y), std::abs(per_y.x) + std::abs(per_y.y));
}

}  // namespace

float MaxTexelsPerPixel(const OverlayQuad& quad) {
  if (!quad.texture || quad.texture->width <= 0 || quad.texture->height <= 0) return 0;
  const Vector2 size{static_cast<float>(quad.texture->width), static_cast<float>(quad.texture->height)};
  std::array<Vector2, 4> t;
  for (int i = 0; i < 4; ++i) t[i] = {quad.uv[i].x * size.x, quad.uv[i].y * size.y};
  const auto& c = quad.corners;
  return std::max(TriangleTexelsPerPixel(c[0], c[1], c[2], t[0], t[1], t[2]),
                  TriangleTexelsPerPixel(c[0], c[2], c[3], t[0], t[2], t[3]));
}

bool NeverMinified(const OverlayQuad& quad) { return MaxTexelsPerPixel(quad) <= kMagnifiedUpTo; }

}  // namespace engine
