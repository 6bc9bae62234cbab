#pragma once
// UTF-8 text as code points. Malformed input never throws: each bad sequence (stray
// continuation byte, truncated or overlong form, surrogate, value above U+10FFFF) reads as
// one U+FFFD.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);
// Code points that are not valid (surrogates, above U+10FFFF) are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view code_points);
std::size_t CodePointCount(std::string_view text);

}  // namespace engine
