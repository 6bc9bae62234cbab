#pragma once
// The quads an image is drawn with, in its own rectangle's space (canvas units): the whole
// picture, nine slices, tiles or the filled part. Texture coordinates run 0 to 1, v up.
#include <array>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"

namespace engine {

struct UIQuad {
  // Counter-clockwise from the lower-left; a triangle repeats its last corner.
  std::array<Vector2, 4> corners;
  std::array<Vector2, 4> uv;
};

UIQuad RectQuad(Rect rect, Rect uv = {0, 0, 1, 1});

// Nine slices: the corners keep their size, the edges stretch along, the centre both ways.
// Borders wider or taller than the rectangle shrink in proportion. Sprite size and borders
// are pixels, one pixel to a canvas unit.
std::vector<UIQuad> SlicedQuads(Rect rect, Vector2 sprite_size, SpriteBorder border);

// The picture repeated at its own size from the lower-left corner, the last row and
// column cut. Too many tiles (more than kMaxTiles) stretch one picture instead.
inline constexpr int kMaxTiles = 4096;
std::vector<UIQuad> TiledQuads(Rect rect, Vector2 tile_size);

// The filled part, amount 0 to 1.
// Horizontal: origin 0 grows from the left, 1 from the right. Vertical: 0 from the bottom,
// 1 from the top. Radial90 turns about a corner (origin 0 lower-left, 1 upper-left,
// 2 upper-right, 3 lower-right), Radial180 about an edge's middle (0 bottom, 1 left, 2 top,
// 3 right), Radial360 about the centre starting from a direction (0 down, 1 right, 2 up,
// 3 left); clockwise sets the way it turns.
std::vector<UIQuad> FilledQuads(Rect rect, Image::FillMethod method, int origin, bool clockwise, float amount);

// What the image draws, by its type. An empty border draws a sliced image whole.
std::vector<UIQuad> ImageQuads(const Image& image, Rect rect, Vector2 sprite_size, SpriteBorder border);

}  // namespace engine
