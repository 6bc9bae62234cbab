#pragma once
// The boss-challenge offer.
#include "engine/core/component.h"

class BossChallengeStartController : public engine::Component {
 public:
  void HomeButton();
};
