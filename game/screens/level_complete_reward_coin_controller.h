#pragma once
// The level victory popup. As it starts it pays the run's reward, raises the level number and
// picks the building the quiz asks about; its opening animation's events then count the
// reward up, run the celebration, ask for a rating and highlight the double-reward button.
#include "game/base/singleton_component.h"
#include "game/screens/victory_popup.h"

class LevelCompleteRewardCoinController
    : public VictoryPopup<SingletonComponent<LevelCompleteRewardCoinController>> {
 public:
  // Only for an ordinary level: out_of_range for any other challenge type.
  void Set_Data_And_Ui() override;
  // --- Animation events
  void PlayDoubleRewardAnimation() override;

 protected:
  void Start() override;

 private:
  void FreeUnusedMemory();
};
