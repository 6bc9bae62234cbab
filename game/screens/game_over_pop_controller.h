#pragma once
// The game-over popup.
#include "engine/core/component.h"

class GameOverPopController : public engine::Component {
 public:
  void HomeButton();
};
