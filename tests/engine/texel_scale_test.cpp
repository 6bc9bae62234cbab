// Texels per pixel of overlay quads: what decides whether a picture is sampled on its base
// level alone.
#include "engine/render/texel_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::OverlayQuad;
using engine::Vector2;

// A w x h picture drawn on an upright rectangle of the given size; uv over the whole picture.
OverlayQuad Upright(int w, int h, float width, float height) {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = w;
  texture->height = h;
  OverlayQuad quad;
  quad.texture = texture;
  quad.corners = {Vector2{10, 10}, {10 + width, 10}, {10 + width, 10 + height}, {10, 10 + height}};
  return quad;
}

// The same quad turned by the angle (degrees) about its first corner.
OverlayQuad Turned(OverlayQuad quad, float degrees) {
  const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  const Vector2 pivot = quad.corners[0];
  for (auto& p : quad.corners) {
    const Vector2 d = p - pivot;
    p = {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
  }
  return quad;
}

TEST(TexelScaleTest, TexelsPerPixelFollowSizeTurnAndMirroring) {
  struct Case {
    const char* what;
    OverlayQuad quad;
    float texelsPerPixel;
    bool neverMinified;
  };
  OverlayQuad mirrored = Upright(64, 32, 64, 32);
  mirrored.uv = {Vector2{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  OverlayQuad part = Upright(256, 256, 32, 32);  // a 32 x 32 cell of an atlas, at its size
  part.uv = {Vector2{0.25f, 0.5f}, {0.375f, 0.5f}, {0.375f, 0.625f}, {0.25f, 0.625f}};
  const Case cases[] = {
      {"at its size", Upright(64, 32, 64, 32), 1, true},
      {"twice its size", Upright(64, 32, 128, 64), 0.5f, true},
      {"stretched one way only", Upright(64, 32, 64, 96), 1, true},
      {"half its size", Upright(64, 32, 32, 16), 2, false},
      {"squeezed one way only", Upright(64, 32, 64, 8), 4, false},
      {"mirrored at its size", mirrored, 1, true},
      {"an atlas cell at its size", part, 1, true},
      {"a quarter turn at its size", Turned(Upright(64, 32, 64, 32), 90), 1, true},
      // |du| + |dv| of a 45-degree turn is 1.41: counted as smaller, so mipmaps stay.
      {"an eighth turn at its size", Turned(Upright(64, 32, 64, 32), 45), std::sqrt(2.0f), false},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::MaxTexelsPerPixel(c.quad), c.texelsPerPixel, 1e-3f) << c.what;
    EXPECT_EQ(engine::NeverMinified(c.quad), c.neverMinified) << c.what;
  }
}

TEST(TexelScaleTest, QuadsWithoutPictureOrAreaCountAsNeverMinified) {
  OverlayQuad plain = Upright(8, 8, 4, 4);
  plain.texture = nullptr;
  EXPECT_EQ(engine::MaxTexelsPerPixel(plain), 0);
  EXPECT_TRUE(engine::NeverMinified(plain));

  OverlayQuad flat = Upright(8, 8, 0, 4);  // no width: no pixels
  EXPECT_TRUE(engine::NeverMinified(flat));

  OverlayQuad triangle = Upright(8, 8, 2, 2);  // two equal corners: one triangle, 4 texels a pixel
  triangle.corners[3] = triangle.corners[0];
  EXPECT_NEAR(engine::MaxTexelsPerPixel(triangle), 4, 1e-3f);
}

}  // namespace
