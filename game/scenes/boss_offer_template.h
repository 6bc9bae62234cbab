#pragma once
// The boss-challenge offer popup built as code.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> BossOfferTemplate();
