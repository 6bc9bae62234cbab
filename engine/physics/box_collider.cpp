/*
 * Places the local box in the world for a given pose. WorldBox uses the object's present pose, and
 * both setters call ShapeChanged after storing their value.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/transform.h"
#include "engine/physics/world_pose.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  ShapeChanged();
}

OrientedBox BoxCollider::WorldBox() const { return BoxAt(PoseOf(transform())); }

Vector3 BoxCollider::CenterAt(const WorldPose& pose) const {
  return Vector3(pose.linear * center_.ToGlm() + pose.translation);
}

OrientedBox BoxCollider::BoxAt(const WorldPose& pose) const {
  OrientedBox box;
  box.center = CenterAt(pose);
  // The axes come from the rotation alone, so scale does not stretch them.
  const glm::mat3 turn = glm::mat3_cast(pose.rotation);
  const float sizes[3] = {size_.x, size_.y, size_.z};
  float half[3];
  for (int i = 0; i < 3; ++i) {
    box.axes[i] = Vector3(turn[i]);
    // The column's length is the scale along that axis: size 2 under scale 3 gives 3 * 2 * 0.5 =
    // 3, and a mirrored axis still gives a positive half.
    half[i] = glm::length(pose.linear[i]) * sizes[i] * 0.5f;
  }
  box.half = {half[0], half[1], half[2]};
  return box;
}

}  // namespace engine
