/*
 * Drives one car from swipe to road. Set_Target runs the way check, shortens the hit to a stop
 * point and starts a tween, whose end calls OnReachBoundary. There _currentCarState picks the
 * path: in the lot the car bumps and is set back, on the road it polls Check_All_Car_Passed until
 * no car blocks its entry and then hands over to the exit drive. The cars find each other through
 * the level builder's vehicleControllers list, which each joins at its start and leaves when
 * destroyed. _lastSwipeDirection must be set before Set_Target is called.
 */
#include "game/gameplay/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "game/audio/haptic_sound_controller.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/hint_controller.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_def.h"
#include "game/gameplay/vehicle_movement_check.h"
#include "game/level/way_check.h"
#include "game/spawners/car_trail_spawner.h"

using engine::Vector3;

namespace {

constexpr VehicleDef kDef = DefaultVehicleDef();
constexpr WayCheckDef kWay = DefaultWayCheckDef();

constexpr const char* kGatePoll = "Check_All_Car_Passed";
constexpr const char* kWaitingShake = "InvokeShake";

SwipeDirection CurrentSwipe() {
  return TouchDetectController::Inst ? TouchDetectController::Inst->currentSwipeDirection : SwipeDirection::None;
}

void PlaySound(const std::string& id) {
  if (SoundManager::inst) SoundManager::inst->Play(id);
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------

void VehicleController::Awake() {
  // The repeating calls are started and cancelled by these names, so they have to be registered
  // before the first slide ends.
  RegisterMethod(kGatePoll, [this] { Check_All_Car_Passed(); });
  RegisterMethod(kWaitingShake, [this] { InvokeShake(); });
  // A car always has its way check.
  if (!GetComponent<VehicleMovementCheck>()) gameObject().AddComponent<VehicleMovementCheck>();
}

void VehicleController::Start() { StartRoutine(StartRoutine_()); }

engine::Routine VehicleController::StartRoutine_() {
  if (auto builder = LevelGenerator::Instance()) {
    auto& cars = builder->vehicleControllers;
    const auto self = SelfAs<VehicleController>();
    // Added only when absent, so a car that is already in the list is not visited twice by the
    // loops over it.
    if (std::find(cars.begin(), cars.end(), self) == cars.end()) cars.push_back(self);
  }
  _boxCollider = GetComponent<engine::BoxCollider>();
  co_await engine::WaitForSeconds{0.1f};
  _vehicleMovementCheck = GetComponent<VehicleMovementCheck>();
  Set_HalfLength();
  StartRoutine(Refresh_Collider());
}

// Switches the collider off until the end of the frame and on again. The reference is tested a
// second time because the collider may be gone after the wait.
engine::Routine VehicleController::Refresh_Collider() {
  if (!_boxCollider) co_return;
  _boxCollider->SetEnabled(false);
  co_await engine::WaitForEndOfFrame{};
  if (_boxCollider) _boxCollider->SetEnabled(true);
}

void VehicleController::OnDestroy() {
  // Nothing of the slide, the shakes or the gate acts on a car that is gone.
  _infieldMove.Kill();
  shakeTween.Kill();
  CancelInvoke();
  if (auto builder = LevelGenerator::Instance()) {
    auto& cars = builder->vehicleControllers;
    // Empty references are swept out along with this car.
    cars.erase(std::remove_if(cars.begin(), cars.end(),
                              [this](const engine::Ref<VehicleController>& car) { return !car || car.Get() == this; }),
               cars.end());
  }
  GamePlayManager::Check_For_Stop_CarEngine_Sound(*this);
}

void VehicleController::SetLayer_(const char* layer) {
  gameObject().SetLayer(engine::LayerMask::NameToLayer(layer));
}

// --- The slide -------------------------------------------------------------------------

void VehicleController::Set_Target() {
  // Two directions are kept apart: the input's current swipe is frozen here for the waiting
  // shakes, while the slide itself follows the car's own last swipe.
  _swipeDirectionContinuous = CurrentSwipe();
  const SwipeDirection swipe = _lastSwipeDirection;
  const Vector3 d = SwipeVector(swipe);  // throws std::out_of_range outside the enumeration
  if (!_vehicleMovementCheck) _vehicleMovementCheck = GetComponent<VehicleMovementCheck>();

  // The car's own collider must not stop its rays.
  SetLayer_(kIgnoreRaycastLayer);
  bool found = false;
  if (_vehicleMovementCheck) {
    switch (swipe) {
      case SwipeDirection::Left:
      case SwipeDirection::Right: _vehicleMovementCheck->Check_For_LeftRight_Movement(d); break;
      case SwipeDirection::Up:
      case SwipeDirection::Down: _vehicleMovementCheck->Check_For_UpDown_Movement(d); break;
      case SwipeDirection::None: break;
    }
    found = swipe != SwipeDirection::None && _vehicleMovementCheck->FoundWay();
  }
  // Restored before the early return below; otherwise a car that stays put would remain on the
  // ignored layer and other cars' rays would miss it.
  SetLayer_(kObstacleLayer);
  // Nothing ahead (or no direction): the car stays where it is.
  if (!found) return;

  const Vector3 p = transform().position();
  // The height comes from the car, not from the hit, so the slide stays level.
  targetPos.y = p.y;
  // The hit is saved before the stop point replaces it: the gate later looks up the road entry
  // from this point.
  _pathCheckTargetPos = targetPos;
  // The car's front, not its centre, ends at the hit; it keeps its lane.
  targetPos = StopPosition(p, targetPos, swipe, _halfLength);

  const float speed = GameManager::Instance ? GameManager::Instance->inParkingSpeed : kWay.slideSpeed;
  // Time is distance over speed: 12 units at speed 24 take 0.5 s. A speed of zero or less gives 0
  // seconds instead of a division by zero.
  const float seconds = speed > 0 ? Vector3::Distance(targetPos, p) / speed : 0;
  // Moving from now on, also for a slide of length 0, until the bump ends or the road is reached.
  _isMovingInField = true;
  // The callbacks hold this reference and test it, as the tween may call them when the car no
  // longer exists.
  const auto self = SelfAs<VehicleController>();
  _infieldMove.Kill();
  _infieldMove = engine::Tween::Move(transform(), targetPos, seconds)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(self)
                     .OnUpdate([self] {
                       // The flag is raised again on each update, so clearing it from outside does
                       // not last while the tween runs; the tween has to be killed first.
                       if (self && !self->_isMovingInField) self->_isMovingInField = true;
                     })
                     .OnComplete([self] {
                       if (self) self->OnReachBoundary();
                     });

  if (_currentCarState == CarState::OnPath && SoundManager::inst) {
    SoundManager::inst->Play("CarDrift");
    // The engine sound is started only when it is not already playing, so a second car on its way
    // out does not start another.
    if (!SoundManager::inst->Get_Is_Playing_Sound("CarEngine")) SoundManager::inst->Play("CarEngine", true, 0);
  }
}

void VehicleController::OnReachBoundary() {
  // A car already on its exit drive returns at once, because the set-back below would move it off
  // its course.
  switch (_currentCarState) {
    case CarState::Exit: return;
    case CarState::OnPath:
      // The first poll comes without delay, so a free road lets the car go with no added wait.
      InvokeRepeating(kGatePoll, 0, kDef.gatePollSeconds);
      if (auto screen = GamePlayController::Instance()) screen->Check_Stop_Time_CountDown();
      // From here the car no longer counts as sliding, and the swipe input stops holding back
      // other cars on its account.
      _isMovingInField = false;
      break;
    case CarState::OnField: Bump_(); break;
  }
  After_Collision_Set_Position();
  if (const auto builder = LevelGenerator::Instance(); builder && builder->isHintTutorial)
    if (auto hint = HintController::Instance()) hint->IncreaseCarNumber(carNumber);
}

void VehicleController::Bump_() {
  HapticSoundController::PlayMedium();
  PlaySound("CarHitDefault");
  // A draw of 0 leaves only the default hit sound; otherwise one of the numbered sounds is added.
  if (engine::Random::Range(0, kDef.hitSoundChanceIn) != 0)
    PlaySound("CarHit " + std::to_string(engine::Random::Range(0, kDef.hitSoundCount)));
  // The shake, the tilt of what was struck and the effect follow this car's own swipe: a later
  // swipe on another car does not turn them.
  // Still moving: the end of the shake clears it (at once when there is no one to shake it).
  if (auto rules = GamePlayManager::Instance())
    rules->Do_Shake(*this, _lastSwipeDirection, true);
  else
    _isMovingInField = false;
  if (auto builder = LevelGenerator::Instance()) builder->Make_Collision_Effect(collisionPos, _lastSwipeDirection);
}

void VehicleController::After_Collision_Set_Position() {
  transform().SetPosition(SetBackPosition(targetPos, transform().position(), _lastSwipeDirection, kWay));
}

// --- The road-entry gate ---------------------------------------------------------------

void VehicleController::Check_All_Car_Passed() {
  // Once the gate has opened, a poll that still arrives only cancels itself, so the exit is not
  // started twice.
  if (_canMove) {
    CancelInvoke(kGatePoll);
    return;
  }
  const auto builder = LevelGenerator::Instance();
  if (!builder) return;
  const int entry = builder->Get_Nearest_PathPoint_Index(_pathCheckTargetPos);
  engine::Ref<VehicleController> firstBlocker;
  for (const auto& car : builder->vehicleControllers) {
    // Only cars that have passed their own gate can block. Two cars that are both still waiting
    // therefore do not hold each other up.
    if (!car || car.Get() == this || !car->_canMove) continue;
    if (car->_currentCarState != CarState::OnPath && car->_currentCarState != CarState::Exit) continue;
    // Counted in path points from the entry: with the entry at 40, a car nearest to point 37 gives
    // -3 and blocks if gateBefore is at least 3.
    const int along = builder->Get_Nearest_PathPoint_Index(car->transform().position()) - entry;
    if (along >= -kDef.gateBefore && along <= kDef.gateAfter) {
      firstBlocker = car;
      break;
    }
  }

  if (firstBlocker) {
    _canMove = false;
    // Horn, tilt and the start of the repeated shakes happen on the first blocked poll only; later
    // blocked polls just wait.
    if (!_isOneTimeShakeOnBoundary) return;
    _isOneTimeShakeOnBoundary = false;
    SwipeAnimationContinuous();
    auto rules = GamePlayManager::Instance();
    if (rules) rules->Do_Rotate(gameObject(), CurrentSwipe(), false);
    PlaySound("CarHorn");
    if (engine::Random::Range(0, kDef.waitingEmojiChanceIn) == 0 && rules && firstBlocker)
      rules->Set_Emoji_For_Car(firstBlocker->transform(), EmojiCarType::OutSideCar);
    return;
  }

  // The waiting shakes end before the exit drive begins, so they do not pull at a car that is
  // driving. With _canMove set, this car now counts as a blocker for the others.
  CancelInvoke(kWaitingShake);
  _canMove = true;
  Exit();
  // Leaving: the rays of other cars pass through it from now on.
  SetLayer_(kIgnoreRaycastLayer);
  CancelInvoke(kGatePoll);
}

void VehicleController::SwipeAnimationContinuous() { InvokeRepeating(kWaitingShake, 0, kDef.waitingShakeSeconds); }

void VehicleController::InvokeShake() {
  auto rules = GamePlayManager::Instance();
  if (!rules) return;
  if (engine::Random::Range(0, kDef.waitingEmojiChanceIn) == 0) rules->Set_Emoji_For_Car(transform(), EmojiCarType::WaitCar);
  // Uses the direction frozen in Set_Target, so swipes made on other cars during the wait do not
  // turn this shake.
  rules->Do_Shake(*this, _swipeDirectionContinuous, false);
}

void VehicleController::Exit() {
  if (_currentCarState != CarState::OnPath) return;
  auto rules = GamePlayManager::Instance();
  if (!rules) return;
  rules->Start_Exit_Car(*this, Is_Reversing_At_HandOff());
}

bool VehicleController::Is_Reversing_At_HandOff() const {
  // Seen from a point one unit ahead along the swipe, wherever the car stands now.
  return Get_Car_Reverse_Or_Not(transform().position() + SwipeVector(_lastSwipeDirection));
}

// Measures the angle between the nose and the line from target to car. Facing +x with the target
// one unit ahead at +x, the line points to -x, the angle is 180 and the result is false. With the
// target one unit behind, the angle is 0 and the result is true.
bool VehicleController::Get_Car_Reverse_Or_Not(Vector3 target) const {
  const Vector3 v = transform().position() - target;
  const Vector3 f = transform().forward();
  const float lengths = v.Magnitude() * f.Magnitude();
  // A car standing on the target gives no direction to compare and counts as reversing.
  if (lengths < 1e-15f) return true;
  // Rounding can push the quotient slightly past 1 or -1, where acos has no result.
  const float cosine = std::clamp(Vector3::Dot(v, f) / lengths, -1.0f, 1.0f);
  constexpr float kDegrees = 57.29577951308232f;
  return std::acos(cosine) * kDegrees < 150;
}

// --- Stops -----------------------------------------------------------------------------

void VehicleController::StopInFieldMovement() {
  // Killed before the flag is cleared, since the tween's update would set it again.
  _infieldMove.Kill();
  _isMovingInField = false;
  _currentCarState = CarState::OnField;
  SetLayer_(kObstacleLayer);
  CancelInvoke(kGatePoll);
}

engine::Routine VehicleController::On_Collide_With_Moving_Object() {
  _currentCarState = CarState::OnField;
  // The car stops in the same frame as the contact; only the game over waits for the frame's end.
  StopInFieldMovement();
  co_await engine::WaitForEndOfFrame{};
  // The car may be gone by now: only the game manager is used from here.
  if (auto manager = GameManager::Instance) manager->StartRoutine(manager->GameOver(2.0f, GameOverReason::HitPerson));
}

// --- Exit drive helpers ----------------------------------------------------------------

void VehicleController::Enable_Trail() {
  auto spawner = CarTrailSpawner::Instance();
  if (!spawner) return;
  spawner->SpawnCarTrail({trailTransform, transform().SelfAs<engine::Transform>()});
}

void VehicleController::Destroy_Car() { gameObject().world().Destroy(gameObject()); }

// --- Accessors -------------------------------------------------------------------------

void VehicleController::Set_HalfLength() {
  // Without a collider the previous half length stays, 0 at first, and the car's centre instead of
  // its front is then what stops at the hit.
  if (!_boxCollider) return;
  const engine::Bounds box = _boxCollider->bounds();
  switch (_currentVehicleOrientation) {
    // Extents are half sizes, taken along the slide axis: a box 4 long in z gives 2 for a Verticle
    // car.
    case VehicleOrientation::Verticle: _halfLength = box.extents.z; return;
    case VehicleOrientation::Horizontal: _halfLength = box.extents.x; return;
  }
  throw std::out_of_range("VehicleOrientation has no value " +
                          std::to_string(static_cast<int>(_currentVehicleOrientation)));
}

// Start and reset both use local coordinates, so the stored place stays right relative to the
// parent if the parent moves or turns.
void VehicleController::SetStartPos() { _startPos = transform().localPosition(); }

void VehicleController::SetVehicleAtDefaultPos() { transform().SetLocalPosition(_startPos); }

Vector3 VehicleController::GetHandPos() const {
  const Vector3 p = transform().position();
  const auto camera = engine::FindRenderCamera(gameObject().world());
  if (!camera) return p;
  // With a factor of 0.2, a car at height 0 and a camera at height 30 put the hand at height 6.
  // Without a camera the car's own position is returned.
  return p + (camera->transform().position() - p) * kDef.handTowardsCamera;
}
