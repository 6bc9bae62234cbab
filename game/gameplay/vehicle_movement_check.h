#pragma once
// The car's way check: three parallel rays ahead along the swipe, from the collider's centre
// and from both side faces; the nearest hit is the car's target, and all three rays on the
// road put the car on its way out.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

class VehicleController;

class VehicleMovementCheck : public engine::Component {
 public:
  // Way check along x (Left, Right) and along z (Up, Down); direction is a unit vector.
  void Check_For_LeftRight_Movement(engine::Vector3 direction);
  void Check_For_UpDown_Movement(engine::Vector3 direction);
  static bool Check_Colliding_Object_Road(const engine::GameObject& object);
  // Whether any ray of the last check hit something; a check that found nothing leaves the
  // car's target as it was, and the car must not go there.
  bool FoundWay() const { return _foundWay; }

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Check(engine::Vector3 direction, bool alongX);
  VehicleController* Controller();

  engine::Ref<VehicleController> _vehicleController;
  bool _foundWay = false;
};
