#pragma once
// The --input file of a run: the engine's input script with the game's targets, "tap NAME"
// on the active UI object of that name and "swipe car N DIR" on a car of the level.
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/playback/input_script.h"

// Nullptr, with every problem logged, when the file cannot be read or has malformed lines.
std::unique_ptr<engine::InputScriptPlayer> LoadScriptedInput(const std::string& path, engine::World& world);
