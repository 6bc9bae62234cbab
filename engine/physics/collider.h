#pragma once
// Colliders: the shapes the physics sees. A collider takes part (ray queries, triggers,
// bodies) while it is switched on and its object is active.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/physics/oriented_box.h"

namespace engine {

class PhysicsScene;
class Rigidbody;
struct WorldPose;
struct RaycastHit;

// A collider's trigger flag: reads and assigns as a bool, and counts its changes.
class TriggerFlag {
 public:
  TriggerFlag() = default;
  TriggerFlag(const TriggerFlag&) = default;
  TriggerFlag& operator=(const TriggerFlag& other) { return *this = static_cast<bool>(other); }
  TriggerFlag& operator=(bool on) {
    if (on != on_) {
      on_ = on;
      changes_.fetch_add(1, std::memory_order_relaxed);
    }
    return *this;
  }
  operator bool() const { return on_; }
  // Grows with every change of any collider's flag: unchanged, no flag changed.
  static std::uint64_t changeCount() { return changes_.load(std::memory_order_relaxed); }

 private:
  bool on_ = false;
  static inline std::atomic<std::uint64_t> changes_ = 0;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports what enters, stays in and leaves it, and is not hit by ray queries
  // nor pushed against by bodies. May be changed at any time.
  TriggerFlag isTrigger;

  // The world-space axis-aligned box around the collider.
  Bounds bounds() const { return WorldBox().Aabb(); }
  // The collider's shape in world space.
  virtual OrientedBox WorldBox() const = 0;
  // Its shape with its transform at this world pose (world_pose.h).
  virtual OrientedBox BoxAt(const WorldPose& pose) const = 0;
  // The centre of BoxAt(pose), bit for bit; reads only the pose's linear part and translation.
  virtual Vector3 CenterAt(const WorldPose& pose) const = 0;
  // This collider alone, whatever its layer and trigger flag, by the rules of the ray queries.
  bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const;
  // The body on the collider's object, if any.
  Ref<Rigidbody> attachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
  // Shapes call this when their size or centre changes.
  void ShapeChanged();

 private:
  friend class PhysicsScene;
  friend class TriggerTracker;

  std::weak_ptr<PhysicsScene> scene_;  // set while registered
  int index_ = -1;                     // in the scene's list; -1 when not registered
  std::uint32_t registration_ = 0;     // counts registrations, to tell a re-enabled collider apart
  std::uint64_t join_order_ = 0;       // when it last joined its scene; orders equal-distance hits
  Vector3 last_step_center_;           // world centre at the end of physics step last_step_
  std::uint64_t last_step_ = 0;        // 0: none since it joined
};

}  // namespace engine
