#pragma once
// A transform's world pose as a particle system reads it every frame: each value is worked
// out as the transform's own accessors do, and again only after the transform or one of
// its ancestors has changed (their pose versions), so a system standing still reads it free.
// The world matrix and rotation of every link of the chain are kept: after a change only
// the links from the changed one down are worked out again (a moving car, not its parents),
// and each link's local matrix only when that link itself has changed (not a trail on it).
#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/core/transform.h"

namespace engine {

class ParticlePose {
 public:
  // The same values as transform.position(), rotation() and localToWorldMatrix().
  Vector3 Position(const Transform& transform) {
    Refresh(transform);
    return FreshPosition(transform);
  }
  Quaternion Rotation(const Transform& transform) {
    Refresh(transform);
    return FreshRotation(transform);
  }
  const glm::mat4& Matrix(const Transform& transform) {
    Refresh(transform);
    return FreshMatrix(transform);
  }

  // Forgets the values of the links that have changed, and of those below them.
  void Refresh(const Transform& transform);
  // The same values, read after Refresh while nothing in the chain has changed since.
  Vector3 FreshPosition(const Transform& transform);
  Quaternion FreshRotation(const Transform& transform);
  const glm::mat4& FreshMatrix(const Transform& transform);

 private:
  static constexpr int kMaxDepth = 8;  // deeper chains are read afresh after every Refresh
  struct Link {
    const Transform* transform = nullptr;
    std::uint32_t version = 0;
    bool has_matrix = false, has_rotation = false, has_local = false;
    glm::mat4 matrix{1};  // world matrix
    Quaternion rotation;  // world rotation
    glm::mat4 local{1};   // the transform's localMatrix() at this version
  };
  // Link i's world values; i + 1 is its parent.
  const glm::mat4& MatrixAt(int i);
  const glm::mat4& LocalAt(int i);
  Quaternion RotationAt(int i);

  std::array<Link, kMaxDepth> chain_{};
  int depth_ = 0;  // links remembered; 0: none (too deep)
  bool has_position_ = false;                      // the position since the last change
  bool has_rotation_ = false, has_matrix_ = false;  // for a chain too deep
  Vector3 position_;
  Quaternion rotation_;
  glm::mat4 matrix_{1};
};

}  // namespace engine
