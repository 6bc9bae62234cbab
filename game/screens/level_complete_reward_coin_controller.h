#pragma once
// The level victory popup. As it starts it pays the run's reward, raises the level number and
// picks the building the quiz asks about; its opening animation's events then count the
// reward up, run the celebration, ask for a rating and highlight the double-reward button.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/base/singleton_component.h"
#include "game/screens/victory_celebration.h"

class LevelCompleteRewardCoinController : public SingletonComponent<LevelCompleteRewardCoinController> {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> nextButtonText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::GameObject> weatchAdButtonObj;  // the double-reward button
  int givenCoin = 5;                                  // set from the run's reward at start
  engine::Ref<engine::Animation> doubleRewardAnimation;
  engine::Ref<engine::Image> headerImage;
  engine::Sprite HeaderEnglish, HeaderFrench, HeaderHebrew;
  engine::Ref<engine::Transform> car;
  engine::Ref<engine::Transform> building;  // carries an Image
  engine::Ref<engine::Transform> centerTarget;
  engine::Ref<engine::Text> Victorytext;
  float moveDuration = 1;  // seconds, each celebration move
  std::vector<engine::Sprite> buildingSp;  // at least one
  int rewardMultiplier = 2;                // the double reward adds this times givenCoin

  void setbuilding();
  // Only for an ordinary level: out_of_range for any other challenge type.
  void Set_Data_And_Ui();
  // --- Animation events
  void Add_Coin_WithAnim();
  void PlayAnimation();
  void ShowRateUsPopUp();
  void PlayDoubleRewardAnimation();
  // --- Buttons
  void NextButtonClick();
  void ThemeButton();
  void HomeButton();  // the back key too
  void GiveDoubleReward();
  void WatchVideoButton() {}

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void FreeUnusedMemory();

  VictoryReward reward_;
};
