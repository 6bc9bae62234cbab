#pragma once
// Everything the game loads through the content catalogue and the resource folder besides
// the sound catalogue: the content templates, the "Spawner" template and the theme records.
#include "engine/core/world.h"

// Registers once per world; a second call changes nothing.
void RegisterGameContent(engine::World& world);
