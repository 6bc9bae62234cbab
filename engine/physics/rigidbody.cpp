/*
 * Ties a body to the physics scene: enabling registers it, disabling or destruction takes it out,
 * and AddForce only adds to two pending sums kept for the next step.
 */
#include "engine/physics/rigidbody.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // The weak pointer locks to null when the body never registered or the scene died first.
  if (auto scene = scene_.lock()) scene->Unregister(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // The comparison is also false for not-a-number, so that mass becomes 1e-7 too.
  const float m = mass > 0 ? mass : 1e-7f;
  switch (mode) {
    case ForceMode::Force: pending_acceleration_ += force / m; return;
    case ForceMode::Acceleration: pending_acceleration_ += force; return;
    case ForceMode::Impulse: pending_velocity_change_ += force / m; return;
    case ForceMode::VelocityChange: pending_velocity_change_ += force; return;
  }
  throw std::out_of_range("unknown force mode");
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::OnEnable() { Physics::SceneOf(gameObject().world()).Register(*this); }

void Rigidbody::OnDisable() {
  if (auto scene = scene_.lock()) scene->Unregister(*this);
}

}  // namespace engine
