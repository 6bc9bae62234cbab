#include "engine/render/particle_pose.h"

namespace engine {
void ParticlePose::Refresh(const Transform& transform) {
  std::array<const Transform*, kMaxDepth> now{};
  int depth = 0;
  for (const Transform* t = &transform; t; t = t->parent()) {
    if (depth == kMaxDepth) {
      depth_ = 0;  // too deep to remember: read afresh
      has_position_ = has_rotation_ = has_matrix_ = false;
      return;
    }
    now[static_cast<std::size_t>(depth++)] = t;
  }
  // Links keep their values from the root down to the first one that changed.
  int stale = depth;  // links [0, stale) are worked out again
  if (depth_ == depth) {
    stale = 0;
    for (int i = depth - 1; i >= 0; --i) {
      const Link& link = chain_[static_cast<std::size_t>(i)];
      if (link.transform != now[static_cast<std::size_t>(i)] || link.version != link.transform->poseVersion()) {
        stale = i + 1;
        break;
      }
    }
  }
  for (int i = 0; i < stale; ++i) {
    Link& link = chain_[static_cast<std::size_t>(i)];
    const Transform* t = now[static_cast<std::size_t>(i)];
    const std::uint32_t version = t->poseVersion();
    if (link.transform != t || link.version != version) link.has_local = false;
    link.transform = t;
    link.version = version;
    link.has_matrix = link.has_rotation = false;
  }
  if (stale > 0) has_position_ = false;
  depth_ = depth;
}

const glm::mat4& ParticlePose::LocalAt(int i) {
  Link& link = chain_[static_cast<std::size_t>(i)];
  if (!link.has_local) {
    link.local = link.transform->localMatrix();
    link.has_local = true;
  }
  return link.local;
}

// As the transform's WorldMatrix: the parent's world matrix times the local one.
const glm::mat4& ParticlePose::MatrixAt(int i) {
  Link& link = chain_[static_cast<std::size_t>(i)];
  if (!link.has_matrix) {
    link.matrix = i + 1 < depth_ ? MatrixAt(i + 1) * LocalAt(i) : LocalAt(i);
    link.has_matrix = true;
  }
  return link.matrix;
}

// As rotation(): the parent's world rotation times the local one.
Quaternion ParticlePose::RotationAt(int i) {
  Link& link = chain_[static_cast<std::size_t>(i)];
  if (!link.has_rotation) {
    const Quaternion local = link.transform->localRotation();
    link.rotation = i + 1 < depth_ ? RotationAt(i + 1) * local : local;
    link.has_rotation = true;
  }
  return link.rotation;
}

// As position(): the parent's world matrix applied to the local position.
Vector3 ParticlePose::FreshPosition(const Transform& transform) {
  if (depth_ == 0) {
    if (!has_position_) position_ = transform.position();
    has_position_ = true;
    return position_;
  }
  if (!has_position_) {
    position_ = depth_ == 1 ? transform.localPosition()
                            : Vector3(glm::vec3(MatrixAt(1) * glm::vec4(transform.localPosition().ToGlm(), 1.0f)));
    has_position_ = true;
  }
  return position_;
}

Quaternion ParticlePose::FreshRotation(const Transform& transform) {
  if (depth_ == 0) {
    if (!has_rotation_) rotation_ = transform.rotation();
    has_rotation_ = true;
    return rotation_;
  }
  return RotationAt(0);
}

const glm::mat4& ParticlePose::FreshMatrix(const Transform& transform) {
  if (depth_ == 0) {
    if (!has_matrix_) matrix_ = transform.localToWorldMatrix();
    has_matrix_ = true;
    return matrix_;
  }
  return MatrixAt(0);
}

}  // namespace engine
