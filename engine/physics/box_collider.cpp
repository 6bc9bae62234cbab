/*
 * Works out a box collider's world-space box from its local centre and size and from the chain of
 * parent transforms. The pose is composed afresh on each WorldBox call and nothing is cached here.
 * The setters store the new value first and then report through ShapeChanged.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/transform.h"

namespace engine {
namespace {

// World pose of a transform: linear part (rotation and scale), translation, rotation.
struct WorldPose {
  glm::mat3 linear;
  glm::vec3 translation;
  glm::quat rotation;
};

WorldPose PoseOf(const Transform& t) {
  const glm::quat r = t.localRotation().q;
  const glm::vec3 s = t.localScale().ToGlm();
  glm::mat3 linear = glm::mat3_cast(r);
  // glm matrices are stored by column, so scaling column i stretches local axis i before the
  // rotation applies.
  linear[0] *= s.x;
  linear[1] *= s.y;
  linear[2] *= s.z;
  WorldPose local{linear, t.localPosition().ToGlm(), r};
  const Transform* parent = t.parent();
  if (!parent) return local;
  const WorldPose p = PoseOf(*parent);
  return {p.linear * local.linear, p.linear * local.translation + p.translation, p.rotation * local.rotation};
}

}  // namespace

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  ShapeChanged();
}

OrientedBox BoxCollider::WorldBox() const {
  const WorldPose pose = PoseOf(transform());
  OrientedBox box;
  box.center = Vector3(pose.linear * center_.ToGlm() + pose.translation);
  // Axes come from the rotation alone and stay orthogonal even when parent scales shear the linear
  // part. Scale enters through its column lengths: size 2 under scale 3 gives half 3 * 2 * 0.5 =
  // 3.
  const glm::mat3 turn = glm::mat3_cast(pose.rotation);
  const float sizes[3] = {size_.x, size_.y, size_.z};
  float half[3];
  for (int i = 0; i < 3; ++i) {
    box.axes[i] = Vector3(turn[i]);
    half[i] = glm::length(pose.linear[i]) * sizes[i] * 0.5f;
  }
  box.half = {half[0], half[1], half[2]};
  return box;
}

}  // namespace engine
