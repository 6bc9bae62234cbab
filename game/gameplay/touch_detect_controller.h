#pragma once
// The play scene's one input component: a press on a car selects it, the release decides one
// of four screen directions and hands the swipe to the move rules.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "game/gameplay/swipe_tutorial_hooks.h"
#include "game/level/level_data.h"

class VehicleController;

struct SwipeInputDef {
  float minSwipePixels;  // screen pixels a drag needs to decide a direction
  float laneGap;         // world units: a car waits while a same-way car slides in a lane closer than this
};

constexpr SwipeInputDef DefaultSwipeInputDef() { return {.minSwipePixels = 3, .laneGap = 2}; }

class TouchDetectController : public engine::Component {
 public:
  static engine::Ref<TouchDetectController> Inst;
  // Filled by the tutorial and the hint walk-through while they run.
  static inline SwipeTutorialHooks tutorialHooks;

  engine::Ref<engine::GameObject> _clickedObject;  // the selected car
  SwipeDirection currentSwipeDirection = SwipeDirection::None;  // the last decided swipe
  engine::Ref<engine::Camera> mainCam;  // set in the scene: presses are cast through it
  SwipeInputDef def = DefaultSwipeInputDef();

  void Decide_Swipe_Direction(engine::Vector3 start, engine::Vector3 end);
  bool Is_Any_Other_Vehicle_Move_OtherDirection(const VehicleController& car) const;
  bool IsCurrentTutorialCar(const VehicleController& car) const;
  void Set_ClickedObjectNull() { _clickedObject.Reset(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // False when the rest of the frame is skipped (a hint's wrong car was pressed).
  bool Press(engine::Vector3 pointer);
  void Release(engine::Vector3 pointer);
  void HandOff(VehicleController& car);

  engine::Vector3 _startPos;  // screen pixels of the press that made the selection
  engine::Vector3 _endPos;    // screen pixels of the last release that reached the decision
};
