#pragma once
// The coin counter in the persistent canvas's top-right corner (background, coin icon, number,
// add icon) and the coin burst in the canvas's middle that flies coins into it.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

// Builds both under the canvas, the burst drawn over the counter; returns the counter.
engine::Ref<engine::GameObject> BuildCoinCounter(const engine::Ref<engine::GameObject>& canvas);

// One coin of the burst: a coin picture with its CoinMoveAnimation.
std::shared_ptr<engine::Template> CoinTemplate();
