#pragma once
// The gameplay screen's template: its two layouts (level and boss challenge) on the
// 1080 x 1920 canvas, with their labels, counters and buttons, and the emoji art.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> GamePlayScreenTemplate();
