#pragma once
// One car of the board: its state in the lot, on the road, or leaving.
#include "engine/core/component.h"

class VehicleController : public engine::Component {
 public:
  enum class CarState { OnField = 0, OnPath = 1, Exit = 2 };

  CarState _currentCarState = CarState::OnField;

  // Stops every movement of the car where it is; the car counts as in the lot again.
  void StopInFieldMovement();
};
