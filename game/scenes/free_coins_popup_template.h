#pragma once
// The free-coins popup's template: a card with the title strip, a big coin and the button
// that grants the coins, which shows the amount; the close button on its corner.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> FreeCoinPopUpTemplate();
