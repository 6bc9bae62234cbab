#pragma once
// The "Spawner" template: one object carrying the six spawners with their lists of content
// references. The level builder loads it by the label "Spawner" and instantiates it once in
// each play scene.
#include "engine/core/world.h"

// Registers the template under the key and label "Spawner". The car templates are those of
// the car theme selected when the template is instantiated.
void RegisterSpawnerTemplate(engine::World& world);
