#include "game/screens/boss_challenge_complete_controller.h"

#include <string>

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

void BossChallengeCompleteController::Awake() {
  RegisterMethod("Add_Coin_WithAnim", [this] { Add_Coin_WithAnim(); });
  RegisterMethod("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
  RegisterMethod("PlayDoubleRewardAnimation", [this] { PlayDoubleRewardAnimation(); });
}

void BossChallengeCompleteController::Start() {
  setbuilding();
  givenCoin = GameManager::Instance ? GameManager::Instance->levelOrChallengeCompleteReward : 0;
  CommonGameData::AddCoin(givenCoin);  // saved now, whatever the player does next
  Set_Data_And_Ui();
}

void BossChallengeCompleteController::setbuilding() { ChooseBuilding(*building, buildingSp); }

// The level and boss numbers stay: the boss number was raised as the challenge started.
void BossChallengeCompleteController::Set_Data_And_Ui() {
  if (GeneralDataManager::SelectedLanguage() == GeneralDataManager::GameLanguage::French && GameManager::Instance)
    levelText->font = {GameManager::Instance->Arial};
  levelText->text = LocalizationManager::Translate("BOSS_CHALLENGE");
  ChallengeDataManager::NextChallenge();
  coinText->text = std::string("0");
  nextButtonText->text = LocalizationManager::Translate("NEXT");
  headerImage->sprite = HeaderOf(HeaderEnglish, HeaderFrench, HeaderHebrew);
}

// --- Animation events

void BossChallengeCompleteController::Add_Coin_WithAnim() {
  reward_.CountUp(coinText, givenCoin, SelfAs<engine::Object>());
  PlayAnimation();
}

void BossChallengeCompleteController::PlayAnimation() {
  PlayCelebration({car, building, centerTarget, Victorytext, moveDuration});
}

void BossChallengeCompleteController::ShowRateUsPopUp() {
  if (GameManager::Instance) GameManager::Instance->Show_Rate_Popup();
}

// The opening animation plays on beside the highlight.
void BossChallengeCompleteController::PlayDoubleRewardAnimation() {
  if (doubleRewardAnimation) doubleRewardAnimation->Play();
}

// --- Buttons

// Next opens the quiz in place of this popup; the quiz goes on to the boss offer or the next level.
void BossChallengeCompleteController::NextButtonClick() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::QuizesPopUp, true);
}

void BossChallengeCompleteController::ThemeButton() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::ThemeSelection, false);
}

void BossChallengeCompleteController::HomeButton() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

// No ad service: the button grants at once, once per popup.
void BossChallengeCompleteController::GiveDoubleReward() {
  reward_.PayDouble(coinText, givenCoin, rewardMultiplier, SelfAs<engine::Object>());
  if (weatchAdButtonObj) weatchAdButtonObj->SetActive(false);
}
