/*
 * Reverses text for labels that can only draw from left to right, while keeping embedded Latin
 * words and numbers readable. DisplayOrder splits the text into code points, groups left-to-right
 * runs into single tokens, mirrors brackets outside them, and then reverses the order of the
 * tokens.
 */
#include "game/text/display_order.h"

#include <algorithm>
#include <vector>

namespace {

// UTF-8 continuation bytes have 10 as their top two bits: in the pair D7 90, D7 starts a code
// point and 90 continues it.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The text split into code points, each as its UTF-8 bytes.
std::vector<std::string_view> CodePoints(std::string_view text) {
  // The pieces are views into text, so the caller's buffer must outlive them.
  std::vector<std::string_view> points;
  std::size_t start = 0;
  while (start < text.size()) {
    // The first byte is taken unconditionally, so the loop advances even if the text starts with a
    // continuation byte.
    std::size_t end = start + 1;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    points.push_back(text.substr(start, end - start));
    start = end;
  }
  return points;
}

bool IsAscii(std::string_view point, std::string_view set) {
  return point.size() == 1 && set.find(point[0]) != std::string_view::npos;
}
bool IsLeftToRight(std::string_view point) {
  if (point.size() != 1) return false;
  const char c = point[0];
  // Braces count as left-to-right so that a placeholder such as {0} stays in one token and is not
  // reversed.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '{' || c == '}';
}
bool IsInnerNeutral(std::string_view point) { return IsAscii(point, " .,:-'/"); }

std::string Mirrored(std::string_view point) {
  static constexpr std::string_view kFrom = "()[]<>";
  static constexpr std::string_view kTo = ")(][><";
  if (point.size() == 1) {
    // Both tables are matched by position, so an added bracket needs its partner at the same index
    // in the other.
    const auto at = kFrom.find(point[0]);
    if (at != std::string_view::npos) return std::string(1, kTo[at]);
  }
  return std::string(point);
}

}  // namespace

std::string DisplayOrder(std::string_view readingOrder) {
  const auto points = CodePoints(readingOrder);
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < points.size()) {
    if (!IsLeftToRight(points[i])) {
      tokens.push_back(Mirrored(points[i++]));
      continue;
    }
    // A left-to-right run ends at its last letter, digit or brace.
    std::size_t end = i + 1;
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      if (IsLeftToRight(points[j])) {
        // Only a left-to-right character moves end, so neutrals are kept inside a run but dropped
        // from its tail. In "12, é" the run is "12", and the comma and space become tokens of
        // their own.
        end = j + 1;
      } else if (!IsInnerNeutral(points[j])) {
        break;
      }
    }
    std::string run;
    for (std::size_t k = i; k < end; ++k) run += points[k];
    tokens.push_back(std::move(run));
    i = end;
  }
  // "é (v1.2)" gives the tokens é, space, ), v1.2 and (, which reversed read "(v1.2) é".
  std::reverse(tokens.begin(), tokens.end());
  std::string display;
  display.reserve(readingOrder.size());
  for (const auto& token : tokens) display += token;
  return display;
}
