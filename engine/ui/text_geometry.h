#pragma once
// The glyph quads of a text label, in its own rectangle's space (canvas units), from its
// layout (Text::ComputeLayout): each glyph's picture stands on the line's baseline at the
// glyph's pen position. Glyphs are rasterised at the label's size on screen, so drawn
// upright they come out one texel to a pixel.
#include <array>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text.h"

namespace engine {

struct GlyphQuad {
  int index;             // the code point's position in the text
  char32_t codePoint;
  std::array<Vector2, 4> corners;  // counter-clockwise from the lower-left
  std::array<Vector2, 4> uv;
  std::shared_ptr<const Texture> page;
};

// Glyphs with no picture (spaces) give no quad. pixels_per_unit: screen pixels per canvas
// unit of the label (its canvas's scale times its own).
std::vector<GlyphQuad> TextQuads(const Text& text, const Text::Layout& layout, FontLibrary& fonts,
                                 float pixels_per_unit);

}  // namespace engine
