#pragma once
// How each tweened value type blends: between two values, offset by another, and stepped
// by whole loops (incremental loops). Numbers and vectors blend linearly; rotations turn
// the shortest way.
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine::tween_values {

// t is the eased progress; it may leave [0, 1] (Back, Elastic): values then overshoot.
inline float Blend(float a, float b, float t) { return a + (b - a) * t; }
inline int Blend(int a, int b, float t) {  // rounded to the nearest whole number
  return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline Vector2 Blend(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Blend(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Quaternion Blend(Quaternion a, Quaternion b, float t);

// The end value of a relative tween; a relative rotation turns by `by` in the start's frame.
inline float Offset(float start, float by) { return start + by; }
inline int Offset(int start, int by) { return start + by; }
inline Vector2 Offset(Vector2 start, Vector2 by) { return start + by; }
inline Vector3 Offset(Vector3 start, Vector3 by) { return start + by; }
inline Quaternion Offset(Quaternion start, Quaternion by) { return start * by; }

// Where loop number k (0 = first) of an incremental tween from start to end begins.
inline float Step(float start, float end, int k) { return start + (end - start) * static_cast<float>(k); }
inline int Step(int start, int end, int k) { return start + (end - start) * k; }
inline Vector2 Step(Vector2 start, Vector2 end, int k) { return start + (end - start) * static_cast<float>(k); }
inline Vector3 Step(Vector3 start, Vector3 end, int k) { return start + (end - start) * static_cast<float>(k); }
Quaternion Step(Quaternion start, Quaternion end, int k);

// Blend(from, to, t) for many t between two fixed values; for rotations the parts of the
// turn that do not depend on t are worked out once, giving the same values as Blend.
template <class T>
class Between {
 public:
  Between() = default;
  Between(T from, T to) : from_(from), to_(to) {}
  T At(float t) const { return Blend(from_, to_, t); }

 private:
  T from_{}, to_{};
};

template <>
class Between<Quaternion> {
 public:
  Between() = default;
  Between(Quaternion from, Quaternion to);
  Quaternion At(float t) const;

 private:
  glm::quat from_{1, 0, 0, 0}, to_{1, 0, 0, 0};  // to_: the end on the shorter arc
  bool straight_ = true;                         // ends this close are blended linearly
  float angle_ = 0, sin_angle_ = 1;              // radians between the ends, and its sine
};

}  // namespace engine::tween_values
