/*
 * Reads an input script whole, parses it and pairs its events with the game's targets in a player
 * for the frame loop to feed. One malformed line refuses the whole script.
 */
#include "app/scripted_input.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "game/gameplay/swipe_targets.h"
#include "game/scenes/script_targets.h"

std::unique_ptr<engine::InputScriptPlayer> LoadScriptedInput(const std::string& path, engine::World& world) {
  // Binary mode passes line endings to the parser unchanged.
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
  // The events are handed over here, so their count is logged first.
  return std::make_unique<engine::InputScriptPlayer>(std::move(parse.events), GameScriptTargets(world));
}
