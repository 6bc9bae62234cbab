/*
 * Text measures go through one process-wide pair of replaceable functions, looked up on each
 * query, so a new pair takes effect from the next call.
 */
#include "engine/ui/font_metrics.h"

namespace engine {
namespace {
// Built on first use, so it is ready even during static initialisation.
FontMetrics& Installed() {
  static FontMetrics metrics;
  return metrics;
}
}  // namespace

float GlyphAdvance(const Font& font, float font_size, char32_t code_point) {
  if (const auto& advance = Installed().advance) return advance(font, font_size, code_point);
  return font_size * (code_point == U' ' ? 0.25f : 0.5f);
}

float LineHeight(const Font& font, float font_size) {
  if (const auto& height = Installed().lineHeight) return height(font, font_size);
  return font_size * 1.2f;
}

void SetFontMetrics(FontMetrics metrics) { Installed() = std::move(metrics); }

}  // namespace engine
