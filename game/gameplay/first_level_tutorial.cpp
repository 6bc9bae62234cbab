/*
 * Leads the player through three swipes in turn by moving a hand from car to car and publishing
 * the expected direction through a static hook of the swipe input. Awake installs the hook,
 * ShowStep finds the car named after carNumber and starts the hand's loop over it, and
 * IncreaseCarNumber moves on to the next step. Each way out goes through End, which removes the
 * hand and releases the hook once.
 */
#include "game/gameplay/first_level_tutorial.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/tutorial_def.h"
#include "game/gameplay/vehicle_controller.h"

namespace {
constexpr TutorialDef kDef = DefaultTutorialDef();
// The tutorial whose filter the swipe input holds; compared, never dereferenced.
const FirstLevelTutorial* filterOwner = nullptr;
}  // namespace

FirstLevelTutorial::FirstLevelTutorial()
    : _swipeDirections{SwipeDirection::Right, SwipeDirection::Left, SwipeDirection::Down} {}

void FirstLevelTutorial::Awake() {
  SingletonComponent::Awake();
  filterOwner = this;
  const engine::Ref<FirstLevelTutorial> self = SelfAs<FirstLevelTutorial>();
  // The hook is static and can outlive this component, so it tests the captured reference and
  // answers None once the tutorial is gone.
  TouchDetectController::tutorialHooks.tutorialCarSwipe = [self] {
    return self ? self->GetCarSwipe() : SwipeDirection::None;
  };
}

void FirstLevelTutorial::Start() { ShowStep(); }

void FirstLevelTutorial::Update() {
  if (_ended) return;
  if (!_stepCar) {
    // Not found yet while the level is being built, or gone without starting to leave.
    if (!LevelBuilt()) return;
    ShowStep();
    if (_ended) return;
  }
  _hand.SetVisible(GamePlayController::Exists());
}

void FirstLevelTutorial::OnDestroy() { End("its level is gone"); }

bool FirstLevelTutorial::LevelBuilt() const {
  const auto builder = GetComponent<LevelGenerator>();
  // Without a builder the level counts as built, so a car that is not found ends the tutorial
  // instead of being waited for.
  return !builder || builder->IsBuilt();
}

SwipeDirection FirstLevelTutorial::GetCarSwipe() const { return _swipeDirections.at(static_cast<std::size_t>(carNumber)); }

void FirstLevelTutorial::IncreaseCarNumber() {
  if (_ended) return;
  // The steps are 0, 1 and 2. A call at step 2 means the third car has left, and carNumber stays
  // at 2, a valid index for GetCarSwipe.
  if (carNumber > 1) {
    End("the last car left");
    return;
  }
  ++carNumber;
  ShowStep();
}

void FirstLevelTutorial::ShowStep() {
  _stepCar = FindCarNamed(gameObject().world(), std::to_string(carNumber));
  if (!_stepCar) {
    // The car may still be coming while the level is built; a built level lacks it.
    if (LevelBuilt()) End(("car " + std::to_string(carNumber) + " is gone").c_str());
    return;
  }
  const engine::Vector3 at = _stepCar->GetHandPos();
  if (!_hand.Spawn(at)) engine::Log::Warning("[FirstLevelTutorial] No hand template: the tutorial runs without it");
  HandAnimation(at);
  _hand.SetVisible(GamePlayController::Exists());
}

// The step's offset is applied twice: a Right step from x = 0 goes through 10 to 20, and a Down
// step from z = 0 through -5 to -10.
void FirstLevelTutorial::HandAnimation(engine::Vector3 start) { _hand.Loop(start, GetTargetPos(GetTargetPos(start))); }

engine::Vector3 FirstLevelTutorial::GetTargetPos(engine::Vector3 position) const {
  const SwipeDirection swipe = GetCarSwipe();
  switch (swipe) {
    case SwipeDirection::Left: return position + engine::Vector3{-kDef.tutorialSideStep, 0, 0};
    case SwipeDirection::Right: return position + engine::Vector3{kDef.tutorialSideStep, 0, 0};
    case SwipeDirection::Down: return position + engine::Vector3{0, 0, -kDef.tutorialDownStep};
    case SwipeDirection::Up:
    case SwipeDirection::None: break;
  }
  throw std::out_of_range("SwipeDirection " + std::to_string(static_cast<int>(swipe)));
}

void FirstLevelTutorial::End(const char* why) {
  if (_ended) return;
  // Set before the cleanup and tested on entry, so OnDestroy after a normal end does nothing more.
  _ended = true;
  _hand.Destroy();
  _stepCar.Reset();
  // Another tutorial may have taken over the hook in its Awake before this one is destroyed. The
  // hook is then the newer one's and must stay in place.
  if (filterOwner == this) {
    TouchDetectController::tutorialHooks.tutorialCarSwipe = nullptr;
    filterOwner = nullptr;
  }
  engine::Log::Info(std::string("[FirstLevelTutorial] Ended: ") + why);
}
