#pragma once
// What a ray query found.
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;       // world space
  Vector3 normal;      // outward unit normal of the face hit
  float distance = 0;  // world units from the ray's origin

  // Of the collider's object; empty when the collider is gone.
  Ref<Transform> transform() const;
  Ref<GameObject> gameObject() const;
  Ref<Rigidbody> rigidbody() const;
};

}  // namespace engine
