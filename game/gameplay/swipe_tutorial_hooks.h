#pragma once
// What the swipe input asks of the first-level tutorial and of the hint walk-through. They
// fill these in while they run; an unset call lets every swipe through.
#include <functional>

#include "game/level/level_data.h"

class VehicleController;

struct SwipeTutorialHooks {
  // The tutorial's expected swipe; only the direction is compared, not the car.
  std::function<SwipeDirection()> tutorialCarSwipe;
  // The hint's car (by car number) and the swipe it expects on it.
  std::function<int()> hintCurrentCarNumber;
  std::function<SwipeDirection()> hintCarSwipe;
  // The hint's own move of its car, in place of the move rules.
  std::function<void(VehicleController&)> hintVehicleAnimation;

  bool HintSet() const { return hintCarSwipe && hintVehicleAnimation; }
};
