/*
 * Keeps at most one hand object and one endless tween on it. Spawn has to succeed before Loop
 * moves anything, and Destroy ends both, after which Spawn can make a new hand.
 */
#include "game/gameplay/tutorial_hand.h"

#include "game/flow/game_manager.h"
#include "game/gameplay/tutorial_def.h"
#include "game/gameplay/vehicle_controller.h"

namespace {
constexpr TutorialDef kDef = DefaultTutorialDef();
}

bool TutorialHand::Spawn(engine::Vector3 at) {
  // A repeated call reports success and leaves the hand where it is, ignoring the new position.
  if (_hand) return true;
  const auto manager = GameManager::Instance;
  if (!manager || !manager->tutorialHand) return false;
  engine::World& world = manager->gameObject().world();
  _hand = world.Instantiate(*manager->tutorialHand, &manager->transform());
  if (_hand) _hand->transform().SetPosition(at);
  return Exists();
}

void TutorialHand::Loop(engine::Vector3 from, engine::Vector3 to) {
  // Killed before the hand is tested, so that an old loop never runs beside a new one.
  _moveAnim.Kill();
  if (!_hand) return;
  _hand->transform().SetPosition(from);
  _moveAnim = engine::Tween::Move(_hand->transform(), to, kDef.handMoveSeconds)
                  .SetEase(engine::Ease::Linear)
                  .SetDelay(kDef.handDelaySeconds)
                  .SetLoops(-1, engine::LoopType::Restart)
                  .SetTarget(_hand);
}

void TutorialHand::SetVisible(bool visible) {
  if (_hand && _hand->activeSelf() != visible) _hand->SetActive(visible);
}

void TutorialHand::Destroy() {
  // The tween goes first, since it moves the transform of the object destroyed next.
  _moveAnim.Kill();
  if (_hand) _hand->world().Destroy(*_hand);
  _hand.Reset();
}

engine::Ref<VehicleController> FindCarNamed(const engine::World& world, std::string_view name) {
  for (const auto& car : world.FindObjectsOfType<VehicleController>())
    if (car && car->gameObject().name() == name) return car;
  return {};
}
