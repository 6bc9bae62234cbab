/*
 * Implements the vector and quaternion functions that are too long for the headers, leaving the
 * quaternion arithmetic to glm. Angles come in and go out in degrees and are radians only inside.
 * Euler and EulerAngles depend on the same rotation order, so a change to one needs the matching
 * change in the other.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float max_delta) {
  const Vector3 delta = target - current;
  const float distance = delta.Magnitude();
  // Landing on target exactly prevents overshoot: with max_delta 3, a point 10 away moves 3, and
  // one 2 away arrives. The second test keeps a zero distance out of the division below.
  if (distance <= max_delta || distance < 1e-6f) return target;
  return current + delta / distance * max_delta;
}

bool Approximately(Vector3 a, Vector3 b, float epsilon) {
  return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon && std::fabs(a.z - b.z) < epsilon;
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  // The rightmost factor acts first, so the order of this product is what sets z, x, y.
  return Quaternion(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  // axis may have any length except zero, which has no direction to normalize.
  return Quaternion(glm::angleAxis(glm::radians(degrees), glm::normalize(axis.ToGlm())));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  // Normalized gives zero for a forward that is too short to have a direction.
  if (f.SqrMagnitude() < 1e-10f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  // When up is parallel to forward their cross product vanishes, so another axis stands in: world
  // up, or right if forward is itself nearly vertical.
  if (r.SqrMagnitude() < 1e-10f) r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f);
  r = r.Normalized();
  const Vector3 u = Vector3::Cross(f, r);
  glm::mat3 basis(r.ToGlm(), u.ToGlm(), f.ToGlm());
  return Quaternion(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return Quaternion(glm::slerp(a.q, b.q, std::clamp(t, 0.0f, 1.0f)));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // atan2 keeps precision for small angles, where acos of a dot near 1 does not.
  const glm::quat d = glm::inverse(a.q) * b.q;
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // q and -q are the same rotation; fabs picks the shorter one, so the result stays within 0 to
  // 180.
  return glm::degrees(2.0f * std::atan2(s, std::fabs(d.w)));
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near x = 90 or -90 (beyond about 89.2 degrees) y and z turn about the same axis and can't be
  // told apart, so the other branch gives the whole turn to y.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding noise just below zero, say -0.0001, would otherwise read as 359.9999.
    if (d >= 359.9995f) d = 0;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace engine
