#pragma once
// Rigid bodies: moved by the physics each fixed step under gravity and forces. Bodies do not
// turn; a body is pushed out of the solid colliders it runs into and loses its speed into
// them (no bounce, no friction).
#include <memory>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class PhysicsScene;

enum class ForceMode {
  Force,           // newtons, acting over the next step, divided by the mass
  Acceleration,    // world units / s^2 over the next step, whatever the mass
  Impulse,         // newton seconds at the next step, divided by the mass
  VelocityChange,  // world units / s at the next step, whatever the mass
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1;  // kilograms; values <= 0 count as 1e-7
  float drag = 0;  // share of the speed lost per second, >= 0
  bool useGravity = true;
  bool isKinematic = false;  // kinematic bodies are moved by their transform only
  Vector3 velocity;          // world units per second

  // Applied at the next physics step; the forces of a step are then cleared.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  Vector3 position() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class PhysicsScene;

  Vector3 pending_acceleration_;       // world units / s^2 for the next step
  Vector3 pending_velocity_change_;    // world units / s at the next step
  std::weak_ptr<PhysicsScene> scene_;  // set while registered
};

}  // namespace engine
