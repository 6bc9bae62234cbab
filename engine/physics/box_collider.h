#pragma once
// A box collider: a box of the given size around center, both in the object's local space,
// turned and scaled with the object.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  // Negative sizes count by their magnitude.
  void SetSize(Vector3 size);

  OrientedBox WorldBox() const override;
  OrientedBox BoxAt(const WorldPose& pose) const override;
  Vector3 CenterAt(const WorldPose& pose) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
