#include "engine/tween/tween_values.h"

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::tween_values {

Quaternion Blend(Quaternion a, Quaternion b, float t) {
  // glm's slerp takes the shorter arc and, unlike Quaternion::Slerp, does not clamp t.
  return Quaternion(glm::normalize(glm::slerp(a.q, b.q, t)));
}

// The same steps as glm::slerp, with the ones that do not depend on t taken out.
Between<Quaternion>::Between(Quaternion from, Quaternion to) : from_(from.q), to_(to.q) {
  float cos_theta = glm::dot(from_, to_);
  if (cos_theta < 0.0f) {
    to_ = -to.q;
    cos_theta = -cos_theta;
  }
  straight_ = cos_theta > 1.0f - glm::epsilon<float>();
  if (!straight_) {
    angle_ = std::acos(cos_theta);
    sin_angle_ = std::sin(angle_);
  }
}

Quaternion Between<Quaternion>::At(float t) const {
  if (straight_)
    return Quaternion(glm::normalize(glm::quat(glm::mix(from_.w, to_.w, t), glm::mix(from_.x, to_.x, t),
                                               glm::mix(from_.y, to_.y, t), glm::mix(from_.z, to_.z, t))));
  return Quaternion(glm::normalize((std::sin((1.0f - t) * angle_) * from_ + std::sin(t * angle_) * to_) / sin_angle_));
}

Quaternion Step(Quaternion start, Quaternion end, int k) {
  glm::quat turn = end.q * glm::inverse(start.q);
  if (turn.w < 0) turn = -turn;  // the shorter way
  const float angle = glm::angle(turn);
  if (angle < 1e-6f) return start;
  const glm::quat turns = glm::angleAxis(angle * static_cast<float>(k), glm::axis(turn));
  return Quaternion(glm::normalize(turns * start.q));
}

}  // namespace engine::tween_values
