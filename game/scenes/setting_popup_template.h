#pragma once
// The settings popup's template: a card with the gear strip, the sound and vibration
// switches, the three language buttons with their marks, and the rating, contact, share and
// privacy buttons; the close button on its corner.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> SettingPopUpTemplate();
