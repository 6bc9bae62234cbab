#pragma once
// The theme popup's template: a dimmed backdrop and a card with the title, the back button,
// five tab buttons with their category icons and one page per tab (only tab 0's switched on).
// A page holds the tab's cell builder, the scroll viewport and its grid content, the loading
// indicator and the footer with the watch and test buttons; the pages share one scroll view.
// The root carries the popup controller, the tab switcher, the coin-counter switch and the
// opening animation.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> ThemeSelectionTemplate();
