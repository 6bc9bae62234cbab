#pragma once
// Integer arithmetic that stops at the int limits instead of overflowing.
#include <limits>

inline int SaturatingAdd(int a, int b) {
  int result = 0;
  if (!__builtin_add_overflow(a, b, &result)) return result;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingSub(int a, int b) {
  int result = 0;
  if (!__builtin_sub_overflow(a, b, &result)) return result;
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
