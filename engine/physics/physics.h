#pragma once
// Physics queries and settings of the running world (World::Current()).
//
// Ray queries skip trigger colliders and colliders whose layer is not in the mask. A ray
// hits a box where it enters it; a ray whose origin lies on a box's face hits it at distance
// 0; a ray that starts inside a box does not hit that box; a ray that merely grazes a face
// (runs along it, in its plane) does not hit. Hits at exactly the maximum distance count.
// A zero direction hits nothing; other directions need not be of unit length.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/math/vector.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class PhysicsScene;
class World;

class Physics {
 public:
  static constexpr LayerBits kAllLayers = ~LayerBits{0};
  // Every layer except "Ignore Raycast".
  static constexpr LayerBits kDefaultRaycastLayers = ~LayerMask::Bit(LayerMask::kIgnoreRaycast);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within max_distance (world units).
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance = kInfinity,
                      LayerBits layer_mask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance = kInfinity,
                      LayerBits layer_mask = kDefaultRaycastLayers);
  // Whether anything is hit.
  static bool Raycast(Vector3 origin, Vector3 direction, float max_distance = kInfinity,
                      LayerBits layer_mask = kDefaultRaycastLayers);
  // Every hit within max_distance, sorted nearest first (equal distances in the order the
  // colliders were switched on).
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float max_distance = kInfinity,
                                            LayerBits layer_mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = kInfinity,
                                            LayerBits layer_mask = kDefaultRaycastLayers);

  // Global gravity of the running world, world units / s^2; (0, -9.81, 0) in a new world.
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);

  // The physics of a world, made on first use.
  static PhysicsScene& SceneOf(World& world);

 private:
  friend class TriggerTracker;
  enum class Callback { Enter, Stay, Exit };
  // Sends the callback to the components of receiver that take callbacks.
  static void SendTrigger(Callback callback, GameObject& receiver, Collider& other);
  // Whether a stay sent to receiver now would reach none of its components.
  static bool TakesNoStays(const GameObject& receiver);
};

}  // namespace engine
