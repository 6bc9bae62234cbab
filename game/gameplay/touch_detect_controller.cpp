/*
 * Turns pointer presses and releases into swipes on cars. Update passes a press to Press, which
 * stores the car and the start point, and a release to Release, which checks that the car may
 * slide, decides the direction and calls HandOff. HandOff gives the swipe to the hint, holds it
 * against the tutorial's expected direction or passes it to the move rules. The selection outlives
 * the frame, and currentSwipeDirection stays readable for other classes until the next decision.
 */
#include "game/gameplay/touch_detect_controller.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/vehicle_controller.h"

engine::Ref<TouchDetectController> TouchDetectController::Inst;

namespace {
bool HintMode() {
  const auto builder = LevelGenerator::Instance();
  return builder && builder->isHintTutorial;
}
bool TutorialMode() {
  const auto builder = LevelGenerator::Instance();
  return builder && builder->isTutorial;
}
engine::Vector3 PointerPosition() { return engine::Input::mousePosition(); }
}  // namespace

void TouchDetectController::Awake() { Inst = SelfAs<TouchDetectController>(); }

void TouchDetectController::Update() {
  // A press or release in a frame that fails the gate is lost.
  if (!GameManager::Instance || !GameManager::Instance->isGameStart) return;
  // Both can be true in one frame; the press is handled first, so a quick tap selects its car
  // before the release is judged.
  const bool down = engine::Input::GetPointerDown(), up = engine::Input::GetPointerUp();
  if (!down && !up) return;
  if (!GamePlayController::Exists() || !GamePlayManager::Is_Move_Available()) return;
  if (down && !Press(PointerPosition())) return;
  if (up) Release(PointerPosition());
}

bool TouchDetectController::Press(engine::Vector3 pointer) {
  if (!mainCam) return true;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(mainCam->ScreenPointToRay(pointer), hit)) return true;
  const auto object = hit.gameObject();
  if (!object || !object->CompareTag("Vehicle")) return true;  // the old selection stays
  if (HintMode())
    if (const auto car = object->GetComponent<VehicleController>(); car && !IsCurrentTutorialCar(*car)) return false;
  // Start point and car are stored together, so a release measures its drag from the press that
  // chose the car.
  _startPos = pointer;
  _clickedObject = object;
  return true;
}

void TouchDetectController::Release(engine::Vector3 pointer) {
  if (!_clickedObject) return;
  const auto car = _clickedObject->GetComponent<VehicleController>();
  if (!car) return;
  // Refused silently, the selection kept, while a new slide would disturb the lot.
  if (HintMode() && !IsCurrentTutorialCar(*car)) return;
  if (car->Is_Moving_In_Field()) return;
  const auto state = car->Get_Current_CarState();
  if (state == VehicleController::CarState::OnPath || state == VehicleController::CarState::Exit) return;
  if (Is_Any_Other_Vehicle_Move_OtherDirection(*car)) return;
  _endPos = pointer;
  // A drag that is too short clears the selection in here; the local car reference still holds,
  // and HandOff then sees None.
  Decide_Swipe_Direction(_startPos, _endPos);
  HandOff(*car);
}

void TouchDetectController::HandOff(VehicleController& car) {
  // The hint comes before the tutorial and the move rules: while it is set, a wrong direction does
  // nothing and a right one runs the hint's own animation.
  if (HintMode() && tutorialHooks.HintSet()) {
    if (currentSwipeDirection == tutorialHooks.hintCarSwipe()) tutorialHooks.hintVehicleAnimation(car);
    return;  // the hint moves its car itself
  }
  if (TutorialMode() && tutorialHooks.tutorialCarSwipe && currentSwipeDirection != tutorialHooks.tutorialCarSwipe())
    return;
  if (currentSwipeDirection == SwipeDirection::None) return;
  engine::Log::Info("[TouchDetectController] Swipe " + std::string(SwipeName(currentSwipeDirection)) + " on car " +
                    car.gameObject().name());
  if (const auto rules = GamePlayManager::Instance()) rules->MoveVehicle(car, currentSwipeDirection);
}

// Release has already turned away a car that is itself sliding, so the car does not block itself.
// With a laneGap of 2, a sliding car 1.5 to the side blocks a same-way car, and one exactly 2 away
// does not.
bool TouchDetectController::Is_Any_Other_Vehicle_Move_OtherDirection(const VehicleController& car) const {
  const auto builder = LevelGenerator::Instance();
  if (!builder) return false;
  const VehicleOrientation orientation = car.Get_CurrentOrientation();
  const engine::Vector3 position = car.transform().position();
  for (const auto& other : builder->vehicleControllers) {
    if (!other || !other->Is_Moving_In_Field()) continue;
    if (other->Get_CurrentOrientation() != orientation) return true;  // a crosswise slide anywhere
    const engine::Vector3 at = other->transform().position();
    const float lane = orientation == VehicleOrientation::Verticle ? at.x - position.x : at.z - position.z;
    if (std::abs(lane) < def.laneGap) return true;
  }
  return false;
}

bool TouchDetectController::IsCurrentTutorialCar(const VehicleController& car) const {
  return !tutorialHooks.hintCurrentCarNumber || car.carNumber == tutorialHooks.hintCurrentCarNumber();
}

void TouchDetectController::Decide_Swipe_Direction(engine::Vector3 start, engine::Vector3 end) {
  // With a minimum of 3 pixels, a drag of 2 right and 2 up is about 2.8 long and decides nothing.
  if ((end - start).Magnitude() < def.minSwipePixels) {
    currentSwipeDirection = SwipeDirection::None;
    Set_ClickedObjectNull();
    return;
  }
  const float dx = end.x - start.x, dy = end.y - start.y;
  // The longer axis wins and a tie goes to the vertical one: 5 right and 5 up gives Up.
  if (std::abs(dx) > std::abs(dy))
    currentSwipeDirection = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  else
    currentSwipeDirection = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}
