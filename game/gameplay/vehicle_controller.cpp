/*
 * Resets a car's state and saves or restores its position relative to its parent.
 */
#include "game/gameplay/vehicle_controller.h"

void VehicleController::StopInFieldMovement() { _currentCarState = CarState::OnField; }

void VehicleController::SetStartPos() { _startPos = transform().localPosition(); }

void VehicleController::SetVehicleAtDefaultPos() { transform().SetLocalPosition(_startPos); }
