#pragma once
// Templates of the persistent UI: one per popup kind and the gameplay screen.
#include <memory>

#include "engine/core/template.h"
#include "engine/core/world.h"

class GameManager;

// Gives the game manager a template for every popup kind that has one, and the gameplay screen.
void AssignUiTemplates(GameManager& manager);
