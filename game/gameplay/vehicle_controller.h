#pragma once
// One car of the board: its state in the lot, on the road, or leaving.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "game/level/level_data.h"

class VehicleController : public engine::Component {
 public:
  enum class CarState { OnField = 0, OnPath = 1, Exit = 2 };

  CarState _currentCarState = CarState::OnField;
  // The car's number from the level record (set by the level builder); -1 when it has none.
  int carNumber = -1;
  // Set by the car template: the anchor the exit trail is attached at.
  engine::Ref<engine::Transform> trailTransform;

  // Stops every movement of the car where it is; the car counts as in the lot again.
  void StopInFieldMovement();

  // Horizontal cars slide along x, Verticle cars along z; set by the level builder.
  void Set_Orientation(VehicleOrientation orientation) { _currentVehicleOrientation = orientation; }
  VehicleOrientation Get_CurrentOrientation() const { return _currentVehicleOrientation; }
  // Records the car's local position as its start; the level builder calls it once all
  // cars stand (turned levels after the turn).
  void SetStartPos();
  void SetVehicleAtDefaultPos();
  engine::Vector3 StartPos() const { return _startPos; }

 private:
  VehicleOrientation _currentVehicleOrientation = VehicleOrientation::Verticle;
  engine::Vector3 _startPos;
};
