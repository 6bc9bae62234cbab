/*
 * Turns an image's settings into textured quads. ImageQuads picks the builder by type, and most
 * builders cut the rectangle along its axes. Radial fills take a longer path: FilledQuads turns
 * origin and direction into a centre and a range of angles, AddWedge clips the rectangle to that
 * range, and AddPolygon splits the remains into quads. Their texture coordinates come from each
 * corner's place in the full rectangle, so the picture is uncovered, not squeezed.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// A flat rectangle gives 0 on that axis instead of dividing by zero.
Vector2 UvOf(Rect rect, Vector2 p) {
  return {rect.width > 0 ? (p.x - rect.x) / rect.width : 0, rect.height > 0 ? (p.y - rect.y) / rect.height : 0};
}

// Positive when b lies counter-clockwise of a, which is the side test AddWedge relies on.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 Direction(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(r), std::sin(r)};
}

using Polygon = std::vector<Vector2>;

// The part of a convex polygon where side(p) >= 0 (Sutherland-Hodgman against one line).
template <class Side>
Polygon Clip(const Polygon& polygon, Side side) {
  Polygon out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const float fa = side(a), fb = side(b);
    if (fa >= 0) out.push_back(a);
    // The edge crosses the line, so the signs differ and the divisor is not zero: fa 3 and fb -1
    // cut at 3/4 of the way. A corner exactly on the line can come out twice.
    if ((fa >= 0) != (fb >= 0)) out.push_back(a + (b - a) * (fa / (fa - fb)));
  }
  return out;
}

// Quads covering a convex polygon, two fan triangles to a quad.
void AddPolygon(const Polygon& polygon, Rect rect, std::vector<UIQuad>& quads) {
  if (polygon.size() < 3) return;
  // Steps by two because a quad uses up two triangles. A pentagon gives corners 0, 1, 2, 3 and
  // then 0, 3, 4, 4.
  for (std::size_t i = 1; i + 1 < polygon.size(); i += 2) {
    const Vector2 a = polygon[0], b = polygon[i], c = polygon[i + 1];
    const Vector2 d = i + 2 < polygon.size() ? polygon[i + 2] : c;
    // Repeated corners from clipping can leave slivers like this.
    if (std::abs(Cross(b - a, c - a)) + std::abs(Cross(c - a, d - a)) < 1e-6f) continue;  // no area
    quads.push_back({{a, b, c, d}, {UvOf(rect, a), UvOf(rect, b), UvOf(rect, c), UvOf(rect, d)}});
  }
}

// The rectangle inside the wedge from `from` to `to` degrees (counter-clockwise) about centre.
void AddWedge(Rect rect, Vector2 centre, float from, float to, std::vector<UIQuad>& quads) {
  const Polygon whole{rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
  // Two half-plane cuts describe a wedge only below 180 degrees, so wider ranges are split into
  // pieces of about 90 at most: 270 gives 3. The small subtraction keeps rounding from adding an
  // extra piece.
  const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / 90 - 1e-4f)));
  const float step = (to - from) / static_cast<float>(pieces);
  for (int n = 0; n < pieces; ++n) {
    const Vector2 start = Direction(from + step * static_cast<float>(n));
    const Vector2 end = Direction(from + step * static_cast<float>(n + 1));
    // Keeps what lies counter-clockwise of the start edge; the next cut, with its sign turned,
    // keeps what lies clockwise of the end edge.
    Polygon part = Clip(whole, [&](Vector2 p) { return Cross(start, p - centre); });
    part = Clip(part, [&](Vector2 p) { return -Cross(end, p - centre); });
    AddPolygon(part, rect, quads);
  }
}

}  // namespace

UIQuad RectQuad(Rect rect, Rect uv) {
  return {{rect.min(), Vector2{rect.xMax(), rect.yMin()}, rect.max(), Vector2{rect.xMin(), rect.yMax()}},
          {uv.min(), Vector2{uv.xMax(), uv.yMin()}, uv.max(), Vector2{uv.xMin(), uv.yMax()}}};
}

std::vector<UIQuad> SlicedQuads(Rect rect, Vector2 sprite_size, SpriteBorder border) {
  if (sprite_size.x <= 0 || sprite_size.y <= 0 || border.empty()) return {RectQuad(rect)};
  float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
  if (left + right > rect.width && left + right > 0) {
    // Borders of 30 and 10 on a width of 20 scale by 0.5 to 15 and 5, so the slices meet without
    // crossing.
    const float f = rect.width / (left + right);
    left *= f, right *= f;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    const float f = rect.height / (bottom + top);
    bottom *= f, top *= f;
  }
  const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
  // Uses the unshrunk borders, since these are places in the sprite: a shrunken corner still shows
  // its whole corner picture.
  const float us[4] = {0, border.left / sprite_size.x, 1 - border.right / sprite_size.x, 1};
  const float vs[4] = {0, border.bottom / sprite_size.y, 1 - border.top / sprite_size.y, 1};
  std::vector<UIQuad> quads;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // A zero border or a squeezed-out centre leaves slices with no area.
      if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      quads.push_back(RectQuad(Rect::MinMax(xs[column], ys[row], xs[column + 1], ys[row + 1]),
                               Rect::MinMax(us[column], vs[row], us[column + 1], vs[row + 1])));
    }
  return quads;
}

std::vector<UIQuad> TiledQuads(Rect rect, Vector2 tile_size) {
  if (tile_size.x <= 0 || tile_size.y <= 0 || rect.width <= 0 || rect.height <= 0) return {RectQuad(rect)};
  // The counts stay in double so that a huge product is compared with the limit before any
  // conversion to int. The 1e-4 keeps rounding from adding an empty row or column.
  const double columns = std::ceil(rect.width / tile_size.x - 1e-4), rows = std::ceil(rect.height / tile_size.y - 1e-4);
  if (columns * rows > kMaxTiles) return {RectQuad(rect)};
  std::vector<UIQuad> quads;
  for (int row = 0; row < static_cast<int>(rows); ++row)
    for (int column = 0; column < static_cast<int>(columns); ++column) {
      const float x0 = rect.xMin() + tile_size.x * static_cast<float>(column);
      const float y0 = rect.yMin() + tile_size.y * static_cast<float>(row);
      // A width of 120 with tiles of 50 cuts the third tile to 100 to 120, and its u then ends at
      // 0.4.
      const float x1 = std::min(rect.xMax(), x0 + tile_size.x), y1 = std::min(rect.yMax(), y0 + tile_size.y);
      quads.push_back(
          RectQuad(Rect::MinMax(x0, y0, x1, y1), {0, 0, (x1 - x0) / tile_size.x, (y1 - y0) / tile_size.y}));
    }
  return quads;
}

std::vector<UIQuad> FilledQuads(Rect rect, Image::FillMethod method, int origin, bool clockwise, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  if (amount >= 1) return {RectQuad(rect)};
  using Method = Image::FillMethod;
  switch (method) {
    case Method::Horizontal: {
      const float w = rect.width * amount;
      // Position and texture are cut alike: amount 0.25 from the right draws the last quarter with
      // u from 0.75 to 1.
      const Rect part = origin == 1 ? Rect(rect.xMax() - w, rect.y, w, rect.height) : Rect(rect.x, rect.y, w, rect.height);
      return {RectQuad(part, origin == 1 ? Rect(1 - amount, 0, amount, 1) : Rect(0, 0, amount, 1))};
    }
    case Method::Vertical: {
      const float h = rect.height * amount;
      const Rect part = origin == 1 ? Rect(rect.x, rect.yMax() - h, rect.width, h) : Rect(rect.x, rect.y, rect.width, h);
      return {RectQuad(part, origin == 1 ? Rect(0, 1 - amount, 1, amount) : Rect(0, 0, 1, amount))};
    }
    default: break;
  }
  // Radial fills: the centre and the counter-clockwise range [start, start + total].
  Vector2 centre = rect.center();
  float start = 0, total = 360;
  // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3 and 5 becomes 1.
  const int o = ((origin % 4) + 4) % 4;
  if (method == Method::Radial90) {
    const Vector2 corners[4] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
    // The angle where the rectangle's interior begins as seen from each corner; from the
    // upper-left it spans 270 to 360.
    const float starts[4] = {0, 270, 180, 90};
    centre = corners[o], start = starts[o], total = 90;
  } else if (method == Method::Radial180) {
    const Vector2 middles[4] = {{rect.center().x, rect.yMin()}, {rect.xMin(), rect.center().y},
                                {rect.center().x, rect.yMax()}, {rect.xMax(), rect.center().y}};
    const float starts[4] = {0, 270, 180, 90};
    centre = middles[o], start = starts[o], total = 180;
  } else {
    const float directions[4] = {270, 0, 90, 180};
    // A clockwise turn must end its range at the origin's direction, so the range starts a full
    // circle earlier: up gives -270 to 90.
    start = directions[o] - (clockwise ? 360 : 0);
  }
  const float sweep = total * amount;
  std::vector<UIQuad> quads;
  // Clockwise fills grow back from the end of the range, others forward from its start. Radial90
  // at origin 0 and amount 0.5 covers 45 to 90 clockwise, 0 to 45 otherwise.
  if (clockwise)
    AddWedge(rect, centre, start + total - sweep, start + total, quads);
  else
    AddWedge(rect, centre, start, start + sweep, quads);
  return quads;
}

std::vector<UIQuad> ImageQuads(const Image& image, Rect rect, Vector2 sprite_size, SpriteBorder border) {
  switch (image.type) {
    case Image::Type::Sliced: return SlicedQuads(rect, sprite_size, border);
    case Image::Type::Tiled: return TiledQuads(rect, sprite_size);
    case Image::Type::Filled:
      // The raw fillAmount will do, as FilledQuads clamps it.
      return FilledQuads(rect, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount);
    case Image::Type::Simple: break;
  }
  return {RectQuad(rect)};
}

}  // namespace engine
