#pragma once
// Rotations. Euler angles are in degrees and applied in the order z, then x, then y.
#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
  glm::quat q{1, 0, 0, 0};

  Quaternion() = default;
  explicit Quaternion(const glm::quat& value) : q(value) {}

  static Quaternion Identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward (+z) looks along forward, with up as close to up as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);  // degrees

  Vector3 EulerAngles() const;  // each in [0, 360)
  Quaternion Inverse() const { return Quaternion(glm::inverse(q)); }

  Quaternion operator*(Quaternion o) const { return Quaternion(q * o.q); }
  Vector3 operator*(Vector3 v) const { return Vector3(q * v.ToGlm()); }
};

}  // namespace engine
