/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 and CodePointCount both step through
 * the text with DecodeOne, so the count always equals the decoded length, replacements included.
 * EncodeUtf8 goes the other way and picks the byte length from the value.
 */
#include "engine/ui/utf8.h"

namespace engine {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point at text[i], advancing i past what it used.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  char32_t min = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. min is the
  // smallest value that needs this length.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, min = 0x10000;
  } else {
    ++i;  // continuation byte without a lead, or a lead that is never valid
    return kReplacementCharacter;
  }
  std::size_t j = i + 1;
  for (int k = 1; k < length; ++k, ++j) {
    if (j >= text.size() || !IsContinuation(static_cast<unsigned char>(text[j]))) {
      // The byte that broke the sequence is not consumed, so it is decoded next: E2 82 41 gives
      // one U+FFFD and then "A".
      i = j;  // the bytes read so far form one bad sequence
      return kReplacementCharacter;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
  }
  i = j;
  // This runs after i has moved, so a complete but invalid sequence yields a single replacement:
  // E0 80 80 decodes to 0, below 0x800.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacementCharacter;
  return value;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point uses at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i));
  return out;
}

std::string EncodeUtf8(std::u32string_view code_points) {
  std::string out;
  out.reserve(code_points.size());
  for (char32_t c : code_points) {
    // Replacing before the length is chosen sends the replacement through the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  // DecodeOne advances i by at least one byte on any input, so the loop ends.
  for (std::size_t i = 0; i < text.size(); ++count) DecodeOne(text, i);
  return count;
}

}  // namespace engine
