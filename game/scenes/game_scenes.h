#pragma once
// Registers every scene of the game with the world: "Loading" and the four environments.
#include "engine/core/world.h"

void RegisterGameScenes(engine::World& world);
void BuildLoadingScene(engine::World& world);
void BuildEnvironmentScene(engine::World& world, const char* sceneName);
