#pragma once
// Marks the no-internet notice; the game manager switches the notice by reachability.
#include "engine/core/component.h"

class NoInternetPopUpController : public engine::Component {
 protected:
  bool WantsUpdate() const override { return false; }
};
