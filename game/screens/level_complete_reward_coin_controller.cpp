#include "game/screens/level_complete_reward_coin_controller.h"

#include <stdexcept>
#include <string>

#include "engine/ui/animator.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/base/saturating.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

using GameLanguage = GeneralDataManager::GameLanguage;

void LevelCompleteRewardCoinController::Awake() {
  SingletonComponent::Awake();
  RegisterMethod("Add_Coin_WithAnim", [this] { Add_Coin_WithAnim(); });
  RegisterMethod("ShowRateUsPopUp", [this] { ShowRateUsPopUp(); });
  RegisterMethod("PlayDoubleRewardAnimation", [this] { PlayDoubleRewardAnimation(); });
}

void LevelCompleteRewardCoinController::Start() {
  setbuilding();
  givenCoin = GameManager::Instance ? GameManager::Instance->levelOrChallengeCompleteReward : 0;
  CommonGameData::AddCoin(givenCoin);  // saved now, whatever the player does next
  Set_Data_And_Ui();
  headerImage->sprite = HeaderOf(HeaderEnglish, HeaderFrench, HeaderHebrew);
  nextButtonText->text = LocalizationManager::Translate("NEXT");
  FreeUnusedMemory();
}

void LevelCompleteRewardCoinController::setbuilding() { ChooseBuilding(*building, buildingSp); }

void LevelCompleteRewardCoinController::Set_Data_And_Ui() {
  if (!GameManager::Instance || GameManager::Instance->challengeType != CurrentChallengeType::Level)
    throw std::out_of_range("LevelCompleteRewardCoinController serves ordinary levels only");
  const std::string word = LocalizationManager::Translate("LEVEL");
  const std::string number = std::to_string(SaturatingAdd(CommonGameData::LevelNumber(), 1));
  levelText->text = GeneralDataManager::SelectedLanguage() == GameLanguage::Hebrew ? number + word + " "
                                                                                   : word + " " + number;
  CommonGameData::IncreaseLevelNumber();  // saved now: Home keeps it too
  coinText->text = std::string("0");
}

// The engine keeps no pool of unreferenced assets to sweep: catalogue entries are dropped with
// their last reference, and the level's scene content went with the gameplay screen.
void LevelCompleteRewardCoinController::FreeUnusedMemory() {}

// --- Animation events

void LevelCompleteRewardCoinController::Add_Coin_WithAnim() {
  reward_.CountUp(coinText, givenCoin, SelfAs<engine::Object>());
  PlayAnimation();
}

void LevelCompleteRewardCoinController::PlayAnimation() {
  PlayCelebration({car, building, centerTarget, Victorytext, moveDuration});
}

void LevelCompleteRewardCoinController::ShowRateUsPopUp() {
  if (GameManager::Instance) GameManager::Instance->Show_Rate_Popup();
}

void LevelCompleteRewardCoinController::PlayDoubleRewardAnimation() {
  if (auto opening = GetComponent<engine::Animator>()) opening->SetEnabled(false);
  if (doubleRewardAnimation) doubleRewardAnimation->Play();
}

// --- Buttons

// Next opens the quiz in place of this popup; the quiz goes on to the boss offer or the next level.
void LevelCompleteRewardCoinController::NextButtonClick() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::QuizesPopUp, true);
}

void LevelCompleteRewardCoinController::ThemeButton() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::ThemeSelection, false);
}

void LevelCompleteRewardCoinController::HomeButton() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

// No ad service: the button grants at once, once per popup.
void LevelCompleteRewardCoinController::GiveDoubleReward() {
  reward_.PayDouble(coinText, givenCoin, rewardMultiplier, SelfAs<engine::Object>());
  if (weatchAdButtonObj) weatchAdButtonObj->SetActive(false);
}
