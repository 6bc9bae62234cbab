#pragma once
// One car of the board: its state in the lot, on the road, or leaving.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class VehicleController : public engine::Component {
 public:
  enum class CarState { OnField = 0, OnPath = 1, Exit = 2 };

  CarState _currentCarState = CarState::OnField;
  // Set by the car template: the anchor the exit trail is attached at.
  engine::Ref<engine::Transform> trailTransform;

  // Stops every movement of the car where it is; the car counts as in the lot again.
  void StopInFieldMovement();
};
