// The collision feedback of the level in play: the shake of a bumping or waiting car, the
// tilt of the cars, walls and obstacles it strikes, the emoji over cars, the throw of a
// struck walking person and the end of the engine sound.
#include <cmath>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/gameplay/emoji_animation_controller.h"
#include "game/gameplay/feedback_def.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/level/way_check.h"

using engine::Vector3;

namespace {

constexpr BumpFeedbackDef kFeedback = DefaultBumpFeedbackDef();

// An object's running tilt and the angles it leans from, kept on the object while it tilts,
// so that a second tilt starts from where the object rests, not from the middle of a lean.
class ObjectTilt final : public engine::Component {
 public:
  engine::Sequence tilt;
  Vector3 restAngles;  // world Euler angles, degrees

 protected:
  bool WantsUpdate() const override { return false; }
};

SwipeDirection CurrentSwipe() {
  return TouchDetectController::Inst ? TouchDetectController::Inst->currentSwipeDirection : SwipeDirection::None;
}

}  // namespace

// --- Shake -----------------------------------------------------------------------------

void GamePlayManager::Do_Shake(VehicleController& car, SwipeDirection swipe, bool tiltNeighbours) {
  engine::Transform& body = car.transform();
  const Vector3 p = body.position();
  std::vector<Vector3> points{p};
  if (swipe != SwipeDirection::None) {
    const Vector3 d = SwipeVector(swipe);  // throws std::out_of_range outside the enumeration
    points.push_back(p + d * kFeedback.overshoot);
    points.push_back(p - d * kFeedback.swingBack);
    points.push_back(p - d * DefaultWayCheckDef().bumpRest);
  }
  // A waiting car's shake ends where it began.
  if (car._currentCarState != VehicleController::CarState::OnField) points.push_back(p);
  if (auto builder = LevelGenerator::Instance(); builder && builder->isHintTutorial) points.push_back(p);

  const engine::Ref<VehicleController> shaken = car.SelfAs<VehicleController>();
  car.shakeTween = engine::Tween::Path(body, std::move(points), kFeedback.shakeSeconds, engine::PathType::Linear)
                       .SetEase(engine::Ease::OutSine)
                       .SetTarget(shaken)
                       .OnComplete([shaken] {
                         if (!shaken) return;
                         auto input = TouchDetectController::Inst;
                         if (input && input->_clickedObject == &shaken->gameObject()) input->Set_ClickedObjectNull();
                         shaken->Set_IsMoving_InField(false);
                       });
  if (tiltNeighbours) CollidedObjectMove(car, swipe);
}

// --- Neighbour tilt --------------------------------------------------------------------

void GamePlayManager::CollidedObjectMove(VehicleController& car, SwipeDirection swipe) {
  if (swipe == SwipeDirection::None) return;
  for (const auto& object : Check_Other_CollidedObject(SwipeVector(swipe), car.gameObject()))
    if (object) Do_Rotate(*object, swipe, true);
}

std::vector<engine::Ref<engine::GameObject>> GamePlayManager::Check_Other_CollidedObject(
    Vector3 direction, const engine::GameObject& car) const {
  std::vector<engine::Ref<engine::GameObject>> found;
  for (const Vector3 corner : Get_Object_CornerPos(car)) {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(corner, direction, kFeedback.neighbourReach)) {
      const engine::Ref<engine::GameObject> object = hit.gameObject();
      if (!hit.collider || !object || object.Get() == &car) continue;
      if (object->CompareTag("Road") || object->CompareTag("MovingObstacle")) continue;
      bool listed = false;
      for (const auto& other : found) listed = listed || other == object;
      if (!listed) found.push_back(object);
    }
  }
  return found;
}

std::vector<Vector3> GamePlayManager::Get_Object_CornerPos(const engine::GameObject& object) {
  const auto collider = object.GetComponent<engine::BoxCollider>();
  if (!collider) return {};
  const engine::Bounds box = collider->bounds();
  const Vector3 c = box.center, e = box.extents;
  return {{c.x - e.x, c.y, c.z + e.z}, {c.x + e.x, c.y, c.z + e.z}, {c.x - e.x, c.y, c.z - e.z}, {c.x + e.x, c.y, c.z - e.z}};
}

// --- Tilt ------------------------------------------------------------------------------

void GamePlayManager::Do_Rotate(engine::GameObject& object, SwipeDirection swipe, bool showEmoji) {
  const auto [tx, tz] = Get_Rotation(object, swipe);
  if (tx == 0 && tz == 0) return;

  engine::Ref<ObjectTilt> state = object.GetComponent<ObjectTilt>();
  if (!state) state = object.AddComponent<ObjectTilt>();
  // A tilt still running is dropped where it is; the new one leans from the same rest.
  if (state->tilt.IsActive())
    state->tilt.Kill();
  else
    state->restAngles = object.transform().eulerAngles();
  const Vector3 e = state->restAngles;

  engine::Transform& body = object.transform();
  const float step = kFeedback.tiltStepSeconds;
  const engine::Ref<GamePlayManager> self = SelfAs<GamePlayManager>();
  const engine::Ref<engine::GameObject> struck = object.SelfRef();
  const bool emoji = showEmoji && object.CompareTag("Vehicle");
  auto sequence = engine::Sequence::Create(gameObject().world());
  sequence.Append(engine::Tween::Rotate(body, {e.x + tx, e.y, e.z + tz}, step).SetEase(engine::Ease::Linear))
      .AppendCallback([self, struck, emoji] {
        if (emoji && self && struck) self->Set_Emoji_For_Car(struck->transform(), EmojiCarType::InsideCar);
      })
      .Append(engine::Tween::Rotate(body, {e.x - tx / 2, e.y, e.z - tz / 2}, step).SetEase(engine::Ease::Linear))
      .Append(engine::Tween::Rotate(body, e, step).SetEase(engine::Ease::OutSine))
      .SetTarget(struck);
  state->tilt = sequence;
}

std::pair<float, float> GamePlayManager::Get_Rotation(const engine::GameObject& object, SwipeDirection swipe) {
  const float a = kFeedback.tiltDegrees;
  const float yaw = object.transform().eulerAngles().y;
  // An object turned a quarter turn leans about its other axis, the same way in the world.
  if (std::abs(yaw - kFeedback.quarterTurnYaw) <= kFeedback.quarterTurnTolerance) {
    switch (swipe) {
      case SwipeDirection::Left: return {-a, 0};
      case SwipeDirection::Right: return {a, 0};
      case SwipeDirection::Up: return {0, a};
      case SwipeDirection::Down: return {0, -a};
      default: return {0, 0};
    }
  }
  switch (swipe) {
    case SwipeDirection::Left: return {0, a};
    case SwipeDirection::Right: return {0, -a};
    case SwipeDirection::Up: return {a, 0};
    case SwipeDirection::Down: return {-a, 0};
    default: return {0, 0};
  }
}

// --- Emoji -----------------------------------------------------------------------------

void GamePlayManager::Set_Emoji_For_Car(engine::Transform& car, EmojiCarType kind) {
  if (engine::Random::Range(1, 11) > kFeedback.emojiChanceInTen) return;
  // Without a gameplay screen (the player is on the home screen) there is nothing to show.
  const auto screen = GamePlayController::Instance();
  if (!screen || !screen->upEmoji) return;
  const auto& pack = screen->GetEmojiPack(kind);
  if (pack.empty()) return;
  const auto& sprite = pack[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pack.size())))];
  if (!sprite) return;
  // A child of the car: it goes with the car, also when the car is destroyed.
  auto emoji = car.gameObject().world().Instantiate(*screen->upEmoji, &car);
  auto animation = emoji ? emoji->GetComponent<EmojiAnimationController>() : nullptr;
  if (animation) animation->Up_Animation(*sprite, car.position());
}

// --- Throw and engine sound -------------------------------------------------------------

Vector3 GamePlayManager::Get_Boy_ThrowForceVector() {
  const SwipeDirection swipe = CurrentSwipe();
  switch (swipe) {
    case SwipeDirection::Left:
    case SwipeDirection::Right:
    case SwipeDirection::Up:
    case SwipeDirection::Down:
      return SwipeVector(swipe) * kFeedback.throwAlong + Vector3{0, kFeedback.throwUp, 0};
    default: return Vector3::Zero();
  }
}

void GamePlayManager::Check_For_Stop_CarEngine_Sound(const VehicleController& car) {
  if (const auto builder = LevelGenerator::Instance()) {
    const auto cars = builder->vehicleControllers;
    for (const auto& other : cars)
      if (other && other.Get() != &car && other->_currentCarState == VehicleController::CarState::OnPath) return;
  }
  if (SoundManager::inst) SoundManager::inst->Stop("CarEngine");
}

void GamePlayManager::OnDestroy() {
  if (!SoundManager::inst) return;
  SoundManager::inst->Stop("CarEngine");
  SoundManager::inst->Stop("CarDrift");
}
