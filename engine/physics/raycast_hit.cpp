/*
 * Resolves a hit to the transform, object or body behind it at the time of the call, going through
 * the collider reference first, so each accessor returns an empty reference once the collider is
 * gone.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Ref<Transform> RaycastHit::transform() const {
  Collider* c = collider.Get();
  if (!c) return {};
  return c->gameObject().GetComponent<Transform>();
}

Ref<GameObject> RaycastHit::gameObject() const {
  Collider* c = collider.Get();
  return c ? c->gameObject().SelfRef() : Ref<GameObject>();
}

Ref<Rigidbody> RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : Ref<Rigidbody>();
}

}  // namespace engine
