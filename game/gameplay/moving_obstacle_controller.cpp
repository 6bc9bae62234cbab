/*
 * Walks a person to and fro by chained tweens: the end of a path starts the turn, and the end of
 * the turn starts the next walk over the flipped list. During a walk, tween updates look ahead for
 * a car; finding one pauses the path, and a repeating timed check takes over until the way is
 * clear. A moving car's touch kills the tweens, sets _isCollided and hands the person to physics.
 * Set_Path has to supply points before the start delay ends, or the chain never begins.
 */
#include "game/gameplay/moving_obstacle_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/animator.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/gameplay/walker_def.h"
#include "game/level/board_geometry.h"

using engine::Vector3;

namespace {
constexpr WalkerDef kWalker = DefaultWalkerDef();
constexpr const char* kRecheck = "ContinuousCheckAfterAnimationPause";
}  // namespace

MovingObstacleController::MovingObstacleController() {
  // InvokeRepeating and CancelInvoke refer to the recheck by this name, so it is bound before a
  // walk can pause.
  RegisterMethod(kRecheck, [this] { ContinuousCheckAfterAnimationPause(); });
}

// --- Path ----------------------------------------------------------------------------------

void MovingObstacleController::Set_Path(const std::vector<Float_Vector>& path) {
  _listPathData.clear();
  for (const Float_Vector& point : path) {
    Vector3 world = LevelGenerator::Get_Vector(point);
    // The record's own height is dropped, so the walk stays level whatever the point's y says.
    world.y = _offSetInY;
    _listPathData.push_back(world);
  }
  if (!_listPathData.empty()) transform().SetPosition(_listPathData.front());
}

void MovingObstacleController::Reverse_Path() {
  const auto builder = LevelGenerator::Instance();
  if (!builder) return;
  const board::LotBounds lot = builder->Get_PlaneBound();
  for (Vector3& point : _listPathData) {
    point = board::ReversePosition(lot, point);
    // The height is written again after the turn about the lot, which keeps the rule that path
    // points lie at _offSetInY.
    point.y = _offSetInY;
  }
  if (!_listPathData.empty()) transform().SetPosition(_listPathData.front());
}

// --- Start ---------------------------------------------------------------------------------

void MovingObstacleController::Start() { StartRoutine(StartRoutine_()); }

engine::Routine MovingObstacleController::StartRoutine_() {
  co_await engine::WaitForSeconds{kWalker.startDelaySeconds};
  if (_isCollided) co_return;  // hit while waiting: the first walk would put it back on its path
  const auto builder = LevelGenerator::Instance();
  // The stored path is in the record's unturned layout, so on a reversed level it is turned once,
  // here, before the first walk. Calling Reverse_Path a second time would turn it back.
  if (builder && builder->rotateType == RotateType::Reverse) Reverse_Path();
  StartAnimation();
}

// --- The walk ------------------------------------------------------------------------------

void MovingObstacleController::StartAnimation() {
  if (_listPathData.empty()) return;
  // For a path A, B, C the first walk flips the list to C, B, A, puts the person on C and ends at
  // A. The next flip gives A, B, C, so from then on each walk begins where the last one ended.
  std::reverse(_listPathData.begin(), _listPathData.end());
  transform().SetPosition(_listPathData.front());
  // The time depends on the number of points, not on their distance: 4 points take 4 s, so widely
  // spaced points mean a faster walk.
  const float seconds = Get_AnimationSpeed(static_cast<int>(_listPathData.size()));
  _pathAnim = engine::Tween::Path(transform(), _listPathData, seconds, engine::PathType::CatmullRom, kWalker.lookAhead)
                  .SetEase(engine::Ease::Linear)
                  .OnUpdate([this] { OnAnimationUpdate(); })
                  .OnComplete([this] { GiveRotation(); });
}

void MovingObstacleController::GiveRotation() {
  const Vector3 euler = transform().eulerAngles();
  // The turn is added to the present heading, so it works at either end of the path.
  const Vector3 turned{euler.x, euler.y + kWalker.turnDegrees, euler.z};
  switch (_pathEndAnimation) {
    case PathEndAnimation::Normal:
      _JumpRot = engine::Tween::Rotate(transform(), turned, kWalker.turnSeconds)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this] { StartAnimation(); });
      return;
    case PathEndAnimation::Jump: {
      // The turn and the hop run side by side for the same turnSeconds. Only the hop carries the
      // completion callback; a second one on the turn would start two walks.
      _JumpRot = engine::Tween::Rotate(transform(), turned, kWalker.turnSeconds).SetEase(engine::Ease::Linear);
      const Vector3 p = transform().position();
      _jumpPath = engine::Tween::Path(transform(), {p, p + Vector3{0, kWalker.hopHeight, 0}, p}, kWalker.turnSeconds,
                                      engine::PathType::CatmullRom)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { StartAnimation(); });
      return;
    }
  }
  // Reached only by a value outside the enum, since both cases return.
  throw std::out_of_range("PathEndAnimation has no value " + std::to_string(static_cast<int>(_pathEndAnimation)));
}

void MovingObstacleController::OnAnimationUpdate() {
  if (!Is_Object_In_Front()) return;
  Pause_Animation();
  // The timer is needed because the look ahead hangs on the path tween's updates, and that tween
  // is now paused.
  InvokeRepeating(kRecheck, kWalker.recheckSeconds, kWalker.recheckSeconds);
}

bool MovingObstacleController::Is_Object_In_Front() const {
  engine::RaycastHit hit;
  // The ray starts above the person's position, which lies at the path's low height. Only the hit
  // it reports counts: if that is not tagged "Vehicle", the way is taken as clear.
  const Vector3 origin = transform().position() + Vector3{0, kWalker.rayRaise, 0};
  if (!engine::Physics::Raycast(origin, transform().forward(), hit, kWalker.rayLength)) return false;
  return hit.collider && hit.collider->gameObject().CompareTag("Vehicle");
}

void MovingObstacleController::ContinuousCheckAfterAnimationPause() {
  if (Is_Object_In_Front()) return;
  Resume_Animation();
  // The check ends its own repetition here; the next car in front starts a new one through
  // OnAnimationUpdate.
  CancelInvoke(kRecheck);
}

void MovingObstacleController::Pause_Animation() { _pathAnim.Pause(); }

void MovingObstacleController::Resume_Animation() { _pathAnim.Play(); }

// --- The hit -------------------------------------------------------------------------------

void MovingObstacleController::OnTriggerStay(engine::Collider& other) {
  // This callback can come repeatedly while the two overlap, so _isCollided limits the hit to one
  // throw.
  if (!other.gameObject().CompareTag("Vehicle") || _isCollided) return;
  const auto car = other.gameObject().GetComponent<VehicleController>();
  // A car that is not moving in the field may touch the person without harm, and the walk goes on.
  if (!car || !car->Is_Moving_In_Field()) return;
  // All three tweens drive the transform and would work against the throw if left running.
  _pathAnim.Kill();
  _jumpPath.Kill();
  _JumpRot.Kill();
  StartRoutine(Throw_Boy());
  StartRoutine(car->On_Collide_With_Moving_Object());
  _isCollided = true;
}

engine::Routine MovingObstacleController::Throw_Boy() {
  if (SoundManager::inst) SoundManager::inst->Play("BoyHit");
  if (const auto manager = GameManager::Instance) manager->StartRoutine(manager->Set_Temporary_Gravity());
  // As a trigger the box would pass through things; made solid, it can collide while the body
  // falls.
  if (const auto box = GetComponent<engine::BoxCollider>()) box->isTrigger = false;
  if (const auto animator = GetComponentInChildren<engine::Animator>()) animator->SetEnabled(false);
  const auto body = GetComponent<engine::Rigidbody>();
  if (body) {
    body->useGravity = true;
    body->AddForce(GamePlayManager::Get_Boy_ThrowForceVector(), engine::ForceMode::Force);
  }
  gameObject().SendMessage("OnThrown");
  co_await engine::WaitForSeconds{kWalker.spinDelaySeconds};

  const auto angle = [] {
    // The integer range leaves out its upper bound, so the + 1 lets spinMaxDegrees itself be
    // drawn.
    return static_cast<float>(engine::Random::Range(kWalker.spinMinDegrees, kWalker.spinMaxDegrees + 1));
  };
  const float a = angle(), b = angle(), c = angle();
  _boyRot = engine::Tween::Rotate(transform(), Vector3{a, b, c}, kWalker.spinSeconds).OnUpdate([this] {
    // Below this height the spin is cut short, even if spinSeconds has not run out.
    if (transform().position().y < kWalker.spinFloorHeight) _boyRot.Kill();
  });
}

void MovingObstacleController::OnDestroy() {
  // The tweens' callbacks reach this component; the transform may outlive it.
  _pathAnim.Kill();
  _jumpPath.Kill();
  _JumpRot.Kill();
  _boyRot.Kill();
}
