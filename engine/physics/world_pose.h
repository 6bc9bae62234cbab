#pragma once
// A transform's world pose as the physics builds it: linear part (rotation and scale),
// translation and rotation, composed from the root down. A pose kept for a parent and
// composed with a child's local pose gives the same bits as composing from the root again.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"

namespace engine {

struct WorldPose {
  glm::mat3 linear;
  glm::vec3 translation;
  glm::quat rotation;
};

// The transform's pose relative to its parent.
inline WorldPose LocalPose(const Transform& t) {
  const glm::quat r = t.localRotation().q;
  const glm::vec3 s = t.localScale().ToGlm();
  glm::mat3 linear = glm::mat3_cast(r);
  linear[0] *= s.x;
  linear[1] *= s.y;
  linear[2] *= s.z;
  return {linear, t.localPosition().ToGlm(), r};
}

// A local pose placed under a parent's world pose.
inline WorldPose Compose(const WorldPose& parent, const WorldPose& local) {
  return {parent.linear * local.linear, parent.linear * local.translation + parent.translation,
          parent.rotation * local.rotation};
}

inline WorldPose PoseOf(const Transform& t) {
  const Transform* parent = t.parent();
  return parent ? Compose(PoseOf(*parent), LocalPose(t)) : LocalPose(t);
}

}  // namespace engine
