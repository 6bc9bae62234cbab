/*
 * Turns the names in an input script into points on the screen. The lookups run when a target is
 * asked for, so they see the objects as they are at that moment.
 */
#include "game/scenes/script_targets.h"

#include <optional>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/swipe_targets.h"

namespace {
std::optional<engine::Vector2> UiObjectCentre(engine::World& world, std::string_view name) {
  const auto object = world.Find(name);
  // An object under a switched-off parent counts as not found too.
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  const auto rect = object->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenCenter();
}
}  // namespace

engine::InputScriptTargets GameScriptTargets(engine::World& world) {
  engine::InputScriptTargets targets;
  // The world is captured by reference, so it must outlive the returned targets.
  targets.tapPoint = [&world](std::string_view name) { return UiObjectCentre(world, name); };
  targets.swipePoint = [&world](std::string_view target) { return SwipeTargetPoint(world, target); };
  return targets;
}
