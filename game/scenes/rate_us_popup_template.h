#pragma once
// The rating popup's template: a card with the title strip, five stars, the request, and
// Close and Rate.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> RateUsPopUpTemplate();
