#pragma once
// The game-over popup built as code.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> GameOverTemplate();
