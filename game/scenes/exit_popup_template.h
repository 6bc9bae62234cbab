#pragma once
// The exit popup's template: a card with the title strip, the question, and Yes and No.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> ExitPopUpTemplate();
