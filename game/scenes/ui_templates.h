#pragma once
// Templates of the persistent UI: one per popup kind, the gameplay screen and the toast.
#include <memory>

#include "engine/core/template.h"
#include "engine/core/world.h"

class GameManager;

// Gives the game manager a template for every popup kind that has one, and the gameplay screen.
void AssignUiTemplates(GameManager& manager);
// Registers "Prefab/Toast" in the world's resource folder.
void RegisterToastTemplate(engine::World& world);
