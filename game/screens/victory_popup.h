#pragma once
// What the two victory popups have in common: the parts their template fills, the start
// (building, the run's reward paid, the popup's own texts), the opening animation's events
// and the buttons. `Base` is the popup's component base: the level popup is a singleton, the
// boss popup a plain component.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/screens/victory_celebration.h"
#include "game/text/localization_manager.h"

template <class Base>
class VictoryPopup : public Base {
 public:
  engine::Ref<engine::Text> levelText;  // the popup's title
  engine::Ref<engine::Text> nextButtonText;
  engine::Ref<engine::Image> headerImage;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::GameObject> weatchAdButtonObj;  // the double-reward button
  int givenCoin = 5;                                  // set from the run's reward at start
  engine::Ref<engine::Animation> doubleRewardAnimation;
  engine::Sprite HeaderEnglish, HeaderFrench, HeaderHebrew;
  engine::Ref<engine::Transform> car;
  engine::Ref<engine::Transform> building;  // carries an Image
  engine::Ref<engine::Transform> centerTarget;
  engine::Ref<engine::Text> Victorytext;
  float moveDuration = 1;  // seconds, each celebration move
  std::vector<engine::Sprite> buildingSp;  // at least one
  int rewardMultiplier = 2;                // the double reward adds this times givenCoin

  void setbuilding() { ChooseBuilding(*building, buildingSp); }
  // The title and the data the popup advances; run at start once the reward is paid.
  virtual void Set_Data_And_Ui() = 0;

  // --- Animation events
  void Add_Coin_WithAnim() {
    reward_.CountUp(coinText, givenCoin, Self());
    PlayAnimation();
  }
  void PlayAnimation() { PlayCelebration({car, building, centerTarget, Victorytext, moveDuration}); }
  void ShowRateUsPopUp() {
    if (GameManager::Instance) GameManager::Instance->Show_Rate_Popup();
  }
  virtual void PlayDoubleRewardAnimation() = 0;

  // --- Buttons
  // Next opens the quiz in place of this popup; the quiz goes on to the boss offer or the next level.
  void NextButtonClick() {
    if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::QuizesPopUp, true);
  }
  void ThemeButton() {
    if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::ThemeSelection, false);
  }
  void HomeButton() {  // the back key too
    if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
  }
  // No ad service: the button grants at once, once per popup.
  void GiveDoubleReward() {
    reward_.PayDouble(coinText, givenCoin, rewardMultiplier, Self());
    if (weatchAdButtonObj) weatchAdButtonObj->SetActive(false);
  }
  void WatchVideoButton() {}

 protected:
  void Awake() override {
    Base::Awake();
    this->RegisterMethod("Add_Coin_WithAnim", [this] { Add_Coin_WithAnim(); });
    this->RegisterMethod("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
    this->RegisterMethod("PlayDoubleRewardAnimation", [this] { PlayDoubleRewardAnimation(); });
  }
  void Start() override {
    setbuilding();
    givenCoin = GameManager::Instance ? GameManager::Instance->levelOrChallengeCompleteReward : 0;
    CommonGameData::AddCoin(givenCoin);  // saved now, whatever the player does next
    Set_Data_And_Ui();
  }
  bool WantsUpdate() const override { return false; }

  // The header picture of the selected language and the translated Next caption.
  void ShowHeaderAndNext() {
    headerImage->sprite = HeaderOf(HeaderEnglish, HeaderFrench, HeaderHebrew);
    nextButtonText->text = LocalizationManager::Translate("NEXT");
  }

 private:
  engine::Ref<engine::Object> Self() { return this->template SelfAs<engine::Object>(); }

  VictoryReward reward_;
};
