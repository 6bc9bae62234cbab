// Labels as UTF-8 code points: decoding, right-to-left layout, wrapping and auto-size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "support/ui_fixture.h"

namespace enginetest {
namespace {

using engine::DecodeUtf8;
using engine::EncodeUtf8;
using ::testing::ElementsAre;

TEST(Utf8, DecodesCodePointsNotBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string code_points;
  };
  // Each malformed sequence becomes U+FFFD without swallowing valid text after it: E2 82 lacks its
  // third byte, so it gives one replacement and the A survives. C0 AF gives two replacements, E0
  // 80 AF only one. Literals are split before b and A because a hex escape would take those
  // letters as further digits.
  const Case cases[] = {
      {"ascii", "Level 3", U"Level 3"},
      {"hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", U"\u05E9\u05DC\u05D5\u05DD"},  // shalom
      {"french", "Niveau \xC3\xA9t\xC3\xA9", U"Niveau \u00E9t\u00E9"},
      {"four-byte", "\xF0\x9F\x98\x80!", U"\U0001F600!"},
      {"stray continuation byte", "a\x80" "b", U"a\uFFFD" "b"},
      {"truncated sequence", "a\xD7", U"a\uFFFD"},
      {"truncated before ascii", "\xE2\x82" "A", U"\uFFFD" "A"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
      {"above the last code point", "\xF4\x90\x80\x80", U"\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.code_points) << c.name;
    EXPECT_EQ(engine::CodePointCount(c.bytes), c.code_points.size()) << c.name;
  }
}

TEST(Utf8, EncodingRoundTripsAndReplacesInvalidCodePoints) {
  const std::u32string text = U"A\u00E9\u05E9\u20AC\U0001F600";
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  EXPECT_EQ(EncodeUtf8(U"\U0001F600"), "\xF0\x9F\x98\x80");
  // A surrogate and a value above U+10FFFF cannot be written as escapes in a literal, hence the
  // braces. Both encode as the bytes of U+FFFD, so decoding would not restore them.
  EXPECT_EQ(EncodeUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Labels 200 units wide with the default measures: at size 20 a code point is 10 wide,
// a space 5, a line 24 tall.
class TextLayout : public UIFixture {
 protected:
  engine::Text& Label(std::string text, bool right_to_left = false, engine::Vector2 size = {200, 100}) {
    auto label = MakeRect("Label", {0, 0}, size)->gameObject().AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = 20;
    label->rightToLeft = right_to_left;
    return *label;
  }
};

TEST_F(TextLayout, RightToLeftLaysCodePointsFromTheRightInStringOrder) {
  const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
  EXPECT_EQ(Label(shalom, true).VisualOrder(), U"\u05DD\u05D5\u05DC\u05E9");
  EXPECT_EQ(Label(shalom, false).VisualOrder(), U"\u05E9\u05DC\u05D5\u05DD");
  // No reordering of numbers or Latin runs: the whole line is mirrored.
  EXPECT_EQ(Label("abc 123", true).VisualOrder(), U"321 cba");
  // Lines are mirrored one by one and keep their order from top to bottom; mirroring the whole
  // string would put dc before ba.
  EXPECT_EQ(Label("ab\ncd", true).VisualOrder(), U"ba\ndc");
}

TEST_F(TextLayout, EachTypedCodePointAppearsLeftOfThePreviousOnesWhenRightToLeft) {
  auto& label = Label("", true);
  label.alignment = engine::Alignment::UpperRight;
  const std::u32string typed = U"\u05E9\u05DC\u05D5";
  // Growing prefixes imitate typing. The glyphs come in string order, not visual order: for n = 2
  // the first glyph starts at 90 and ends at 100, and the second lies to its left.
  for (std::size_t n = 1; n <= typed.size(); ++n) {
    label.text = EncodeUtf8(typed.substr(0, n));
    const auto layout = label.ComputeLayout();
    ASSERT_EQ(layout.glyphs.size(), n);
    EXPECT_FLOAT_EQ(layout.glyphs.front().x + layout.glyphs.front().advance, 100);  // first stays at the right edge
    for (std::size_t i = 1; i < n; ++i) EXPECT_LT(layout.glyphs[i].x, layout.glyphs[i - 1].x);
  }
}

TEST_F(TextLayout, AlignmentPlacesLinesInTheRectangle) {
  struct Case {
    engine::Alignment alignment;
    float first_x, line_y;  // the first glyph's left edge and the line's bottom (own space, centre origin)
  };
  // The rectangle spans x -100..100 and y -50..50. Upper left puts the line's bottom at 50 - 24 =
  // 26, the middle uses -40 / 2 and -24 / 2, and lower right starts at 100 - 40 = 60.
  const Case cases[] = {{engine::Alignment::UpperLeft, -100, 26},
                        {engine::Alignment::MiddleCenter, -20, -12},
                        {engine::Alignment::LowerRight, 60, -50}};
  for (const Case& c : cases) {
    auto& label = Label("abcd");  // 40 wide, 24 tall, in 200 x 100 centred on the pivot
    label.alignment = c.alignment;
    const auto layout = label.ComputeLayout();
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.first_x);
    EXPECT_FLOAT_EQ(layout.glyphs[0].y, c.line_y);
  }
}

TEST_F(TextLayout, WrapsAtSpacesAndBreaksWordsWiderThanTheLabel) {
  // The first two words need 80 + 5 + 80 = 165 units, more than 150, so the line breaks between
  // them and drops the space; the rest takes 105.
  EXPECT_THAT(Label("aaaaaaaa bbbbbbbb cc", false, {150, 100}).ComputeLayout().lines,
              ElementsAre(U"aaaaaaaa", U"bbbbbbbb cc"));
  EXPECT_THAT(Label("aaaaaaaaaaaaaaaaaaaaaaa").ComputeLayout().lines,
              ElementsAre(U"aaaaaaaaaaaaaaaaaaaa", U"aaa"));
  auto& unwrapped = Label("aaaaaaaa bbbbbbbb cc", false, {150, 100});
  unwrapped.wrap = false;
  EXPECT_EQ(unwrapped.ComputeLayout().lines.size(), 1u);
  // The two words need 45 units and only 40 are there. Lines are filled in string order and then
  // mirrored, so the first word stays on the first line.
  EXPECT_THAT(Label("\u05D0\u05D1 \u05D2\u05D3", true, {40, 100}).ComputeLayout().lines,
              ElementsAre(U"\u05D1\u05D0", U"\u05D3\u05D2"));
}

TEST_F(TextLayout, AutoSizeTakesTheLargestFittingSizeWithinItsRange) {
  auto& label = Label("1234567890", false, {110, 100});
  label.autoSize = true;
  label.fontSizeMin = 10;
  label.fontSizeMax = 40;
  // With wrapping on, long text could fit by taking more lines; off, the ten digits must fit on
  // one, and size 23 would need 115 units.
  label.wrap = false;
  EXPECT_EQ(label.resolvedFontSize(), 22);  // ten digits of 11 fill 110
  label.text = "12";
  EXPECT_EQ(label.resolvedFontSize(), 40);  // capped by the maximum
  label.text = std::string(100, '9');
  EXPECT_EQ(label.resolvedFontSize(), 10);  // nothing fits: the minimum
  label.autoSize = false;
  EXPECT_EQ(label.resolvedFontSize(), 20);
}

TEST_F(TextLayout, PreferredSizeAndFontFollowTheLabelsOwnSettings) {
  auto& label = Label("\xD7\xA9\xD7\x9C \xD7\x95");  // three letters and a space
  EXPECT_FLOAT_EQ(label.preferredWidth(), 35);
  EXPECT_FLOAT_EQ(label.preferredHeight(), 24);
  label.font = {"LiberationSans"};
  // New metrics reach the label already built, so its width cannot be a stored value. All four
  // code points, the space included, now advance by the full size: 4 * 20 = 80.
  engine::SetFontMetrics({[](const engine::Font& font, float size, char32_t) {
                            return font.name == "LiberationSans" ? size : size / 2;
                          },
                          {}});
  EXPECT_FLOAT_EQ(label.preferredWidth(), 80);
  // This label does not name that font, so it takes the other branch: 2 * 20 / 2 = 20.
  EXPECT_FLOAT_EQ(Label("ab").preferredWidth(), 20);
}

}  // namespace
}  // namespace enginetest
