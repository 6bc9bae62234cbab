#pragma once
// The play scene's one input component: swipes on cars.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/level/level_data.h"

class TouchDetectController : public engine::Component {
 public:
  static engine::Ref<TouchDetectController> Inst;

  engine::Ref<engine::GameObject> _clickedObject;  // the selected car
  SwipeDirection currentSwipeDirection = SwipeDirection::None;  // the last decided swipe

 protected:
  void Awake() override;
};
