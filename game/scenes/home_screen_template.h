#pragma once
// The home screen on its persistent object: the level pill, Play, the theme and settings
// buttons and the (hidden) cross-promotion banner, inside the screen's safe area.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

void BuildHomeScreen(const engine::Ref<engine::GameObject>& home);
