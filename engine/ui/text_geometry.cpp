/*
 * Turns a computed layout into textured quads, one for each glyph that has a picture. It picks one
 * bitmap size for the whole label from its size on screen, then scales the bitmap's pixel measures
 * back to canvas units. The layout must come from the same text, because font and line spacing are
 * read from the text and the size from the layout.
 */
#include "engine/ui/text_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_metrics.h"

namespace engine {

std::vector<GlyphQuad> TextQuads(const Text& text, const Text::Layout& layout, FontLibrary& fonts,
                                 float pixels_per_unit) {
  std::vector<GlyphQuad> quads;
  const float size = layout.fontSize;
  const float on_screen = size * pixels_per_unit;  // pixels
  // Written as a negation so that a NaN scale also gives no quads.
  if (size <= 0 || !(on_screen >= 0.5f)) return quads;
  const int pixels = std::min(FontLibrary::kMaxPixelSize, std::max(1, static_cast<int>(std::lround(on_screen))));
  // Canvas units per bitmap pixel: one screen pixel, more when the glyphs were capped.
  const float unit = std::max(1.0f, on_screen / static_cast<float>(pixels)) / pixels_per_unit;

  // The baseline in each line's cell: the font's ascent and descent centred in it.
  const float cell = LineHeight(text.font, size) * text.lineSpacing;
  const float ascent = fonts.Ascent(text.font) * size, descent = fonts.Descent(text.font) * size;
  // A cell of 20 with ascent 12 and descent 4 has 4 to spare, so the baseline is 2 + 4 = 6 above
  // the cell's bottom.
  const float baseline_up = (cell - ascent - descent) * 0.5f + descent;

  quads.reserve(layout.glyphs.size());
  for (const Text::Glyph& glyph : layout.glyphs) {
    const GlyphImage& image = fonts.Glyph(text.font, pixels, glyph.codePoint);
    if (!image.page) continue;
    const float x0 = glyph.x + image.left * unit, y1 = glyph.y + baseline_up + image.top * unit;
    const float x1 = x0 + image.width * unit, y0 = y1 - image.height * unit;
    const Rect& uv = image.uv;
    quads.push_back({glyph.index, glyph.codePoint, {Vector2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}},
                     {uv.min(), Vector2{uv.xMax(), uv.yMin()}, uv.max(), Vector2{uv.xMin(), uv.yMax()}}, image.page});
  }
  return quads;
}

}  // namespace engine
