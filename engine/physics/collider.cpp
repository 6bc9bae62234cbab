/*
 * Keeps a collider registered with its world's physics scene from enable to disable or
 * destruction, passing on shape changes through a weak pointer, so these calls do nothing once the
 * scene is gone.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Only when the world is torn down without callbacks: otherwise OnDisable came first.
  if (auto scene = scene_.lock()) scene->Unregister(*this, false);
}

void Collider::OnEnable() { Physics::SceneOf(gameObject().world()).Register(*this); }

void Collider::OnDisable() {
  if (auto scene = scene_.lock()) scene->Unregister(*this, true);
}

void Collider::ShapeChanged() {
  if (auto scene = scene_.lock()) scene->ShapeChanged(*this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const {
  BoxRayHit found;
  // A ray starting inside the box misses, while one starting on a face and not running along it
  // hits at distance 0; a miss leaves hit untouched.
  if (ray.direction.SqrMagnitude() == 0 || !RayHitsBox(WorldBox(), ray.origin, ray.direction, max_distance, found))
    return false;
  // In this const method shared_from_this gives a const Object pointer, hence both casts.
  hit.collider =
      Ref<Collider>(std::dynamic_pointer_cast<Collider>(std::const_pointer_cast<Object>(shared_from_this())));
  hit.distance = found.distance;
  hit.normal = found.normal;
  hit.point = ray.GetPoint(found.distance);
  return true;
}

Ref<Rigidbody> Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }

}  // namespace engine
