#pragma once
// A transform's world pose as a particle system reads it every frame: each value is worked
// out as the transform's own accessor does, and again only after the transform or one of
// its ancestors has changed (their pose versions), so a system standing still reads it free.
#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/core/transform.h"

namespace engine {

class ParticlePose {
 public:
  // The same values as transform.position(), rotation() and localToWorldMatrix().
  Vector3 Position(const Transform& transform);
  Quaternion Rotation(const Transform& transform);
  const glm::mat4& Matrix(const Transform& transform);

 private:
  static constexpr int kMaxDepth = 8;  // deeper chains are read afresh every time
  struct Link {
    const Transform* transform;
    std::uint32_t version;
  };
  // Forgets the values when the chain from the transform up to its root has changed.
  void Check(const Transform& transform);

  std::array<Link, kMaxDepth> chain_{};
  int depth_ = 0;  // links remembered; 0: none
  bool has_position_ = false, has_rotation_ = false, has_matrix_ = false;
  Vector3 position_;
  Quaternion rotation_;
  glm::mat4 matrix_{1};
};

}  // namespace engine
