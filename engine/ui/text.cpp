/*
 * Breaks a label's text into lines, picks its font size and places a glyph for each code point
 * that stays in a line. The size search and the final layout both go through BreakLines with the
 * same width limit, so a size that passed the search breaks the same way when it is laid out.
 * Nothing is cached: each call decodes and measures the text again, so changed fields show in the
 * next call. The preferred sizes use fontSize and ignore the auto-size result.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/font_metrics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {
constexpr float kFitSlack = 1e-3f;  // canvas units; absorbs rounding of summed advances

// The newline or space a line broke at lies in no range, so there can be gaps between consecutive
// lines.
struct Line {
  std::size_t begin, end;  // code point range [begin, end)
  float width;
};

float Width(const Font& font, float size, const std::u32string& cps, std::size_t begin, std::size_t end) {
  float width = 0;
  for (std::size_t i = begin; i < end; ++i) width += GlyphAdvance(font, size, cps[i]);
  return width;
}

// Breaks into lines at "\n" and, when max_width is given, at spaces or between code points.
std::vector<Line> BreakLines(const Font& font, float size, const std::u32string& cps, std::optional<float> max_width) {
  // Empty text gives one empty line, and a newline at the very end adds an empty line after it.
  std::vector<Line> lines;
  std::size_t start = 0;
  auto paragraph_end = [&](std::size_t from) {
    const auto newline = cps.find(U'\n', from);
    return newline == std::u32string::npos ? cps.size() : newline;
  };
  while (true) {
    const std::size_t end = paragraph_end(start);
    std::size_t line_begin = start;
    if (max_width) {
      float width = 0;
      std::size_t last_space = std::u32string::npos;
      for (std::size_t i = line_begin; i < end; ++i) {
        const float advance = GlyphAdvance(font, size, cps[i]);
        if (cps[i] == U' ') last_space = i;
        // A space never triggers a break; it may hang past the limit. The first code point of a
        // line is accepted even when it is wider than the limit, so each line takes at least one
        // and the loop moves on.
        if (width + advance > *max_width + kFitSlack && i > line_begin && cps[i] != U' ') {
          std::size_t cut = i, next = i;
          // With advances of 10 and a limit of 35, "ab cd" overflows at c (index 3, width 40): the
          // cut is 2 and the next line starts at 3, so the space is in neither line.
          if (last_space != std::u32string::npos && last_space > line_begin) cut = last_space, next = last_space + 1;
          lines.push_back({line_begin, cut, Width(font, size, cps, line_begin, cut)});
          line_begin = next;
          i = next - 1;  // the loop's ++i lands on next
          width = 0;
          last_space = std::u32string::npos;
          continue;
        }
        width += advance;
      }
    }
    lines.push_back({line_begin, end, Width(font, size, cps, line_begin, end)});
    if (end >= cps.size()) break;
    start = end + 1;
  }
  return lines;
}

float WidestLine(const std::vector<Line>& lines) {
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  return widest;
}
}  // namespace

std::u32string Text::CodePoints() const { return DecodeUtf8(text); }

float Text::resolvedFontSize() const {
  if (!autoSize) return fontSize;
  const Rect area = rectTransform().rect();
  const auto cps = CodePoints();
  // Only whole sizes are tried: a range of 10.5 to 40.9 becomes 11 to 40.
  const float top = std::floor(fontSizeMax), bottom = std::ceil(fontSizeMin);
  for (float size = top; size >= bottom; size -= 1) {
    const auto lines = BreakLines(font, size, cps, wrap ? std::optional<float>(area.width) : std::nullopt);
    const float height = static_cast<float>(lines.size()) * LineHeight(font, size) * lineSpacing;
    // The width test matters with wrap on too, since a single code point can be wider than the
    // rectangle.
    if (height <= area.height + kFitSlack && WidestLine(lines) <= area.width + kFitSlack) return size;
  }
  // Nothing fitted, so the text overflows at the smallest size.
  return std::max(0.0f, bottom);
}

Text::Layout Text::ComputeLayout() const {
  Layout layout;
  layout.fontSize = resolvedFontSize();
  const float size = layout.fontSize;
  const Rect area = rectTransform().rect();
  const auto cps = CodePoints();
  const auto lines = BreakLines(font, size, cps, wrap ? std::optional<float>(area.width) : std::nullopt);
  const float line_height = LineHeight(font, size) * lineSpacing;
  layout.width = WidestLine(lines);
  layout.height = static_cast<float>(lines.size()) * line_height;
  // A rectangle 100 high with 40 of text and a fraction of 0.5 leaves 30 above the first line.
  // Text taller than the rectangle makes the difference negative and sticks out.
  const float top = area.yMax() - (area.height - layout.height) * VerticalFraction(alignment);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const float y = top - static_cast<float>(n + 1) * line_height;
    float x = area.xMin() + (area.width - line.width) * HorizontalFraction(alignment);
    std::u32string visual;
    const auto place = [&](std::size_t i) {
      const float advance = GlyphAdvance(font, size, cps[i]);
      layout.glyphs.push_back({cps[i], static_cast<int>(i), static_cast<int>(n), x, y, advance});
      visual.push_back(cps[i]);
      x += advance;
    };
    // Cells are filled from left to right either way, so right-to-left lines start with their last
    // code point. The backward loop compares before it decrements, so it also ends properly for a
    // line that begins at 0.
    if (rightToLeft)
      for (std::size_t i = line.end; i-- > line.begin;) place(i);
    else
      for (std::size_t i = line.begin; i < line.end; ++i) place(i);
    layout.lines.push_back(std::move(visual));
  }
  // Right-to-left lines were placed backwards; this restores string order.
  std::sort(layout.glyphs.begin(), layout.glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.index < b.index; });
  return layout;
}

std::u32string Text::VisualOrder() const {
  std::u32string out;
  const Layout layout = ComputeLayout();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (i > 0) out.push_back(U'\n');
    out += layout.lines[i];
  }
  return out;
}

float Text::preferredWidth() const { return WidestLine(BreakLines(font, fontSize, CodePoints(), std::nullopt)); }

float Text::preferredHeight() const {
  const Rect area = rectTransform().rect();
  const auto lines = BreakLines(font, fontSize, CodePoints(), wrap ? std::optional<float>(area.width) : std::nullopt);
  return static_cast<float>(lines.size()) * LineHeight(font, fontSize) * lineSpacing;
}

}  // namespace engine
