#pragma once
// How wide each code point is and how tall a line is, for text layout (canvas units). The
// renderer installs the real font's measures; until then every code point is half the
// font size wide (a space a quarter) and a line is 1.2 font sizes tall, so layout is the
// same on every machine.
#include <functional>

#include "engine/ui/font.h"

namespace engine {

struct FontMetrics {
  std::function<float(const Font&, float font_size, char32_t code_point)> advance;
  std::function<float(const Font&, float font_size)> lineHeight;
};

float GlyphAdvance(const Font& font, float font_size, char32_t code_point);
float LineHeight(const Font& font, float font_size);
// Either part left empty keeps the default for it.
void SetFontMetrics(FontMetrics metrics);

}  // namespace engine
