#pragma once
// A text label. The text is UTF-8; layout works on code points, never bytes.
//
// Lines break at "\n" and, with wrap on, at the last space that keeps a line within the
// rectangle's width (a word wider than that breaks between code points). With rightToLeft
// each line is laid out from its right end: the first code point of the line is the
// rightmost, the next one to its left, and so on, in string order. No bidirectional
// reordering happens: digits and Latin words inside such a line are reversed too.
#include <string>
#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  Font font;
  float fontSize = 14;  // canvas units
  // Auto-size takes the largest whole font size from fontSizeMax down to fontSizeMin at
  // which the text fits the rectangle; fontSize is then not used.
  bool autoSize = false;
  float fontSizeMin = 10, fontSizeMax = 40;
  Alignment alignment = Alignment::UpperLeft;
  bool rightToLeft = false;
  bool wrap = true;
  float lineSpacing = 1;  // times the font's line height

  struct Glyph {
    char32_t codePoint;
    int index;       // position in CodePoints()
    int line;        // 0 is the top line
    float x, y;      // lower-left corner of the glyph's cell, in the own rectangle's space
    float advance;
  };
  struct Layout {
    float fontSize = 0;
    std::vector<std::u32string> lines;  // each from left to right on screen
    std::vector<Glyph> glyphs;          // in string order
    float width = 0, height = 0;        // of the widest line; of all lines
  };

  std::u32string CodePoints() const;
  // The code points as they stand on screen from left to right, line after line, joined by "\n".
  std::u32string VisualOrder() const;
  float resolvedFontSize() const;
  Layout ComputeLayout() const;

  // Without wrapping, at fontSize (auto-size does not apply).
  float preferredWidth() const override;
  // The wrapped lines at the current width, at fontSize.
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
};

}  // namespace engine
