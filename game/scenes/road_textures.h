#pragma once
// The road textures of the four road themes, drawn as code and registered in the resource
// folder at "Road/RoadTexture/road-texture1" to "...4"; the road material takes the selected one.
#include "engine/core/world.h"

// Registers the textures once per world; later calls change nothing.
void RegisterRoadTextures(engine::World& world);
