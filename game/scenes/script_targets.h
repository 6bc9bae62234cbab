#pragma once
// The game's targets of an input script: "tap NAME" presses the middle of the active UI
// object of that name, "swipe car N DIR" the car of the level built from record index N.
#include "engine/core/world.h"
#include "engine/playback/input_script.h"

// Targets resolved in this world when each event is played.
engine::InputScriptTargets GameScriptTargets(engine::World& world);
