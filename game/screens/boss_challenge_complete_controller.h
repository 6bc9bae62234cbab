#pragma once
// The boss victory popup: pays the run's reward and advances the boss data when it starts.
#include "engine/core/component.h"

class BossChallengeCompleteController : public engine::Component {
 public:
  void HomeButton();
  void NextButtonClick();

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
