#include "engine/tween/tween_values.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::tween_values {

Quaternion Blend(Quaternion a, Quaternion b, float t) {
  // glm's slerp takes the shorter arc and, unlike Quaternion::Slerp, does not clamp t.
  return Quaternion(glm::normalize(glm::slerp(a.q, b.q, t)));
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
