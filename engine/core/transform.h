#pragma once
// Position, rotation and scale, local to the parent, with the world-space view.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // --- Local space
  Vector3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vector3 p) {
    local_position_ = p;
    Touch();
  }
  Quaternion localRotation() const { return local_rotation_; }
  void SetLocalRotation(Quaternion r) {
    local_rotation_ = r;
    Touch();
  }
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(Vector3 s) {
    local_scale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return local_rotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // --- World space
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion r);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  // The local-to-world matrix TransformPoint applies, for mapping many points at once.
  glm::mat4 localToWorldMatrix() const;
  // Its matrix against the parent: translate, rotate, scale. The world matrix is the
  // parents' ones times this.
  glm::mat4 localMatrix() const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  void Translate(Vector3 world_delta) { SetPosition(position() + world_delta); }
  void Rotate(Vector3 euler_degrees) { SetLocalRotation(local_rotation_ * Quaternion::Euler(euler_degrees)); }
  void LookAt(Vector3 world_point);

  // --- Hierarchy
  Transform* parent() const;
  // Moves the object under new_parent (nullptr: a root of its scene). With
  // keep_world the world pose stays; otherwise the local values stay.
  void SetParent(Transform* new_parent, bool keep_world = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform& root();
  // Direct child by name, or a path "a/b/c"; nullptr when absent.
  Transform* Find(std::string_view path) const;
  void DetachChildren();
  bool IsChildOf(const Transform& other) const;

  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

  // Change counters for caches of world poses (the physics): poseVersion grows with every
  // change of this transform's local pose or parent, poseStamp with that of any transform.
  std::uint32_t poseVersion() const { return pose_version_; }
  static std::uint64_t poseStamp() { return pose_stamp_; }
  // The change log: the transform that made change number stamp (counting from 0, below
  // poseStamp), while it is one of the last kPoseLogSize changes; nullptr otherwise. An
  // address to look up, not to follow: the transform may be gone since.
  static constexpr std::uint64_t kPoseLogSize = 4096;
  static const Transform* PoseChangeAt(std::uint64_t stamp) {
    return stamp < pose_stamp_ && pose_stamp_ - stamp <= kPoseLogSize ? pose_log_[stamp % kPoseLogSize] : nullptr;
  }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  friend class GameObject;
  friend class World;

  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::One();
  std::uint32_t pose_version_ = 0;
  static inline std::uint64_t pose_stamp_ = 0;
  static inline const Transform* pose_log_[kPoseLogSize] = {};  // by stamp, modulo the size
  void Touch() {
    ++pose_version_;
    pose_log_[pose_stamp_ % kPoseLogSize] = this;
    ++pose_stamp_;
  }
  std::weak_ptr<GameObject> parent_;
  GameObject* parent_object_ = nullptr;  // what parent_ points at; read only while it has not expired
  std::vector<std::shared_ptr<GameObject>> children_;

  // The world pose worked out last, kept while the pose versions up the chain stay the same.
  struct WorldPose;
  mutable std::unique_ptr<WorldPose> world_pose_;
  const WorldPose& Pose() const;
  const glm::mat4& worldToLocal() const;
  const Quaternion& inverseRotation() const;
};

}  // namespace engine
