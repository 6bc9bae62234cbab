#pragma once
// The level victory popup: pays the run's reward and raises the level number when it starts.
#include "engine/core/component.h"

class LevelCompleteRewardCoinController : public engine::Component {
 public:
  void HomeButton();
  void NextButtonClick();

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
