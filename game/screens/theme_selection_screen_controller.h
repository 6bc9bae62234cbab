#pragma once
// The theme popup's back button.
#include "engine/core/component.h"

class ThemeSelectionScreenController : public engine::Component {
 public:
  void BackButtonClick();
};
