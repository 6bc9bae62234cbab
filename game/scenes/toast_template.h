#pragma once
// The toast the game manager instantiates from "Prefab/Toast": a dark pill with its message
// (the first child's label) that rises in, stays, fades out and removes itself.
#include "engine/core/world.h"

// Registers the template in the world's resource folder.
void RegisterToastTemplate(engine::World& world);
