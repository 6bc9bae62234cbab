#pragma once
// The boss victory popup. As it starts it pays the run's reward, advances the boss-challenge
// data and picks the building the quiz asks about; its opening animation's events then count
// the reward up, run the celebration, ask for a rating and highlight the double-reward button.
#include "engine/core/component.h"
#include "game/screens/victory_popup.h"

class BossChallengeCompleteController : public VictoryPopup<engine::Component> {
 public:
  void Set_Data_And_Ui() override;
  // --- Animation events
  void PlayDoubleRewardAnimation() override;

 protected:
  void OnDisable() override {}  // nothing to stop or save
};
