#pragma once
// The barrier's trigger, across the exit road past the arm: a car entering it has left the
// lot; the last one wins the level.
#include "engine/core/component.h"
#include "engine/physics/collider.h"

class BarricadeColliderController : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  bool WantsUpdate() const override { return false; }
};
