#include "game/gameplay/vehicle_controller.h"

void VehicleController::StopInFieldMovement() { _currentCarState = CarState::OnField; }
