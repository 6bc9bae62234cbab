/*
 * Turns the level builder's hint record into a list of scripted car moves and leads the player
 * through them one at a time. Start fills three parallel lists (swipe, car number, signed cell
 * count) that share the index carNumber, then shows the first step. An accepted swipe arrives in
 * VehicleAnimation through the hooks set in Awake; the slide or move it starts ends in
 * IncreaseCarNumber, which shows the next step or calls Finish. The hooks are static and outlive
 * the component, so OnDestroy has to clear them.
 */
#include "game/gameplay/hint_controller.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/tutorial_def.h"
#include "game/gameplay/vehicle_controller.h"

namespace {
constexpr TutorialDef kDef = DefaultTutorialDef();
// The walk-through whose filters the swipe input holds; compared, never dereferenced.
const HintController* hooksOwner = nullptr;

}  // namespace

// These steps last only until Start: Set_DataForHint clears both lists before filling them, and
// amountTomove has no matching defaults.
HintController::HintController()
    : carOrder{0, 2, 1}, _swipeDirections{SwipeDirection::Right, SwipeDirection::Up, SwipeDirection::Left} {}

// The hooks capture a Ref instead of a plain this, so a call after the component is gone yields -1
// or None.
void HintController::Awake() {
  SingletonComponent::Awake();
  hooksOwner = this;
  const engine::Ref<HintController> self = SelfAs<HintController>();
  auto& hooks = TouchDetectController::tutorialHooks;
  hooks.hintCurrentCarNumber = [self] { return self ? self->Get_CurrentCarNumber() : -1; };
  hooks.hintCarSwipe = [self] { return self ? self->GetCarSwipe() : SwipeDirection::None; };
  hooks.hintVehicleAnimation = [self](VehicleController& car) {
    if (self) self->VehicleAnimation(car);
  };
}

void HintController::Start() {
  // Set_DataForHint also returns true without a level builder, leaving the lists empty. ShowStep
  // would then throw at carOrder.at(0), hence the second test.
  if (!Set_DataForHint() || carOrder.empty()) {
    engine::Log::Warning("[HintController] No hint steps to show");
    Finish();
    return;
  }
  ShowStep();
}

void HintController::OnDestroy() {
  moveAnim.Kill();
  _hand.Destroy();
  // Another walk-through may have set its own hooks since; clearing them here would cut it off.
  if (hooksOwner == this) {
    auto& hooks = TouchDetectController::tutorialHooks;
    hooks.hintCurrentCarNumber = nullptr;
    hooks.hintCarSwipe = nullptr;
    hooks.hintVehicleAnimation = nullptr;
    hooksOwner = nullptr;
  }
  if (auto builder = GetComponent<LevelGenerator>()) builder->isHintTutorial = false;
}

bool HintController::Set_DataForHint() {
  _swipeDirections.clear();
  carOrder.clear();
  amountTomove.clear();
  vehicleIndexData.clear();
  for (const auto& car : gameObject().world().FindObjectsOfType<VehicleController>()) {
    if (!car) continue;
    // emplace keeps the first entry and reports false for a taken number. Cars without a number in
    // the record all carry -1, so two of them end the hints here.
    if (!vehicleIndexData.emplace(car->carNumber, car).second) {
      engine::Log::Error("[HintController] Two cars have the number " + std::to_string(car->carNumber));
      return false;
    }
  }
  const auto builder = GetComponent<LevelGenerator>();
  if (!builder) return true;
  for (const HintData& step : builder->_UnblockCarChallengeData.hintDataList) {
    const auto found = vehicleIndexData.find(step.index);
    if (found == vehicleIndexData.end() || !found->second) {
      engine::Log::Error("[HintController] No car has the number " + std::to_string(step.index));
      return false;
    }
    _swipeDirections.push_back(GetDirection(found->second->Get_CurrentOrientation(), step.direction, builder->rotateType));
    carOrder.push_back(step.index);
    amountTomove.push_back(step.direction);
  }
  return true;
}

// The two flags cancel each other: a horizontal car with count -2 goes Left on a normal lot and
// Right on a reversed one. A count of 0 is treated as positive.
SwipeDirection HintController::GetDirection(VehicleOrientation orientation, int count, RotateType rotateType) {
  const bool negative = count < 0;
  const bool mirrored = rotateType == RotateType::Reverse;
  if (orientation == VehicleOrientation::Horizontal)
    return negative != mirrored ? SwipeDirection::Left : SwipeDirection::Right;
  return negative != mirrored ? SwipeDirection::Down : SwipeDirection::Up;
}

int HintController::Get_CurrentCarNumber() const { return carOrder.at(static_cast<std::size_t>(carNumber)); }

SwipeDirection HintController::GetCarSwipe() const {
  return _swipeDirections.at(static_cast<std::size_t>(carNumber));
}

float HintController::CalculateSpeed(int count) {
  return static_cast<float>(std::abs(count)) / kDef.hintCellsPerSecond;
}

void HintController::VehicleAnimation(VehicleController& car) {
  if (_finished || moveAnim.IsActive()) return;
  const SwipeDirection swipe = GetCarSwipe();
  const int number = car.carNumber;
  // The last step is a real move under the game rules and advances at once. With three steps this
  // is carNumber 2, so IncreaseCarNumber goes on to Finish.
  if (StepCount() == carNumber + 1) {
    if (auto rules = GamePlayManager::Instance()) rules->MoveVehicle(car, swipe);
    IncreaseCarNumber(number);
    return;
  }
  const int count = amountTomove.at(static_cast<std::size_t>(carNumber));
  // The swipe already holds the sign, so only the absolute count sets the length.
  const engine::Vector3 to = car.transform().position() + GamePlayManager::Get_Direction_Vector(swipe) * (kDef.hintSlidePerCell * std::abs(count));
  const engine::Ref<HintController> self = SelfAs<HintController>();
  const engine::Ref<VehicleController> slid = car.SelfAs<VehicleController>();
  car.Set_Last_SwipeDirection(swipe);
  moveAnim = engine::Tween::Move(car.transform(), to, CalculateSpeed(count))
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(slid)
                 .OnComplete([self, slid, swipe, number] {
                   if (!self) return;
                   if (slid)
                     if (auto rules = GamePlayManager::Instance()) rules->Do_Shake(*slid, swipe, true);
                   // Emptied before advancing, so the next step starts with no slide on record.
                   self->moveAnim = {};
                   self->IncreaseCarNumber(number);
                 });
}

void HintController::IncreaseCarNumber(int number) {
  // The range test must come before Get_CurrentCarNumber, whose at() throws past the end.
  if (_finished || carNumber >= StepCount() || number != Get_CurrentCarNumber()) return;
  if (carNumber < StepCount() - 1) {
    ++carNumber;
    ShowStep();
    return;
  }
  Finish();
}

void HintController::ShowStep() {
  const auto found = vehicleIndexData.find(Get_CurrentCarNumber());
  if (found == vehicleIndexData.end() || !found->second) {
    engine::Log::Error("[HintController] The car of step " + std::to_string(carNumber) + " is gone");
    Finish();
    return;
  }
  const engine::Vector3 at = found->second->GetHandPos();
  if (!_hand.Spawn(at)) engine::Log::Warning("[HintController] No hand template: the walk-through runs without it");
  HandAnimation(at);
}

// The loop ends two steps along the swipe, 20 units from the start.
void HintController::HandAnimation(engine::Vector3 start) { _hand.Loop(start, GetTargetPos(GetTargetPos(start))); }

engine::Vector3 HintController::GetTargetPos(engine::Vector3 position) const {
  return position + GamePlayManager::Get_Direction_Vector(GetCarSwipe()) * kDef.hintStep;
}

void HintController::Finish() {
  if (_finished) return;
  // From here on VehicleAnimation and IncreaseCarNumber ignore late calls.
  _finished = true;
  _hand.Destroy();
  if (auto builder = GetComponent<LevelGenerator>())
    builder->UnlockCarRemoveHint();
  else
    gameObject().world().Destroy(*this);
}
