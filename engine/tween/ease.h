#pragma once
// The Penner easing curves, as pure functions of normalised time.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr Ease kLastEase = Ease::InOutBounce;

// t is clamped to [0, 1]; every curve gives 0 at 0 and 1 at 1. Back and Elastic leave
// [0, 1] on the way (Back overshoots by up to about 10 %).
float Evaluate(Ease ease, float t);

// "OutQuad" and so on; throws std::out_of_range for a value outside the enumeration.
std::string_view EaseName(Ease ease);

}  // namespace engine
