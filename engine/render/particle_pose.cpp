#include "engine/render/particle_pose.h"

namespace engine {

void ParticlePose::Check(const Transform& transform) {
  int i = 0;
  bool same = true;
  for (const Transform* t = &transform; t; t = t->parent(), ++i) {
    if (i >= depth_ || chain_[i].transform != t || chain_[i].version != t->poseVersion()) {
      same = false;
      break;
    }
  }
  if (same && i == depth_ && depth_ > 0) return;
  has_position_ = has_rotation_ = has_matrix_ = false;
  depth_ = 0;
  for (const Transform* t = &transform; t; t = t->parent()) {
    if (depth_ == kMaxDepth) {
      depth_ = 0;  // too deep to remember: nothing matches next time
      return;
    }
    chain_[depth_++] = {t, t->poseVersion()};
  }
}

Vector3 ParticlePose::Position(const Transform& transform) {
  Check(transform);
  if (!has_position_) {
    position_ = transform.position();
    has_position_ = true;
  }
  return position_;
}

Quaternion ParticlePose::Rotation(const Transform& transform) {
  Check(transform);
  if (!has_rotation_) {
    rotation_ = transform.rotation();
    has_rotation_ = true;
  }
  return rotation_;
}

const glm::mat4& ParticlePose::Matrix(const Transform& transform) {
  Check(transform);
  if (!has_matrix_) {
    matrix_ = transform.localToWorldMatrix();
    has_matrix_ = true;
  }
  return matrix_;
}

}  // namespace engine
