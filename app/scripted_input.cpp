#include "app/scripted_input.h"

#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/swipe_targets.h"

namespace {
std::optional<engine::Vector2> UiObjectCentre(engine::World& world, std::string_view name) {
  const auto object = world.Find(name);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  const auto rect = object->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenCenter();
}
}  // namespace

std::unique_ptr<engine::InputScriptPlayer> LoadScriptedInput(const std::string& path, engine::World& world) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("[InputScript] Cannot read the input script " + path);
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  auto parse = engine::ParseInputScript(text.str(), CheckSwipeTarget);
  if (!parse.ok()) {
    for (const auto& error : parse.errors) engine::Log::Error("[InputScript] " + path + " " + error);
    engine::Log::Error("[InputScript] " + path + " refused: " + std::to_string(parse.errors.size()) +
                       " malformed line(s); nothing is played");
    return nullptr;
  }
  engine::Log::Info("[InputScript] " + path + ": " + std::to_string(parse.events.size()) + " event(s)");
  engine::InputScriptTargets targets;
  targets.tapPoint = [&world](std::string_view name) { return UiObjectCentre(world, name); };
  targets.swipePoint = [&world](std::string_view target) { return SwipeTargetPoint(world, target); };
  return std::make_unique<engine::InputScriptPlayer>(std::move(parse.events), std::move(targets));
}
