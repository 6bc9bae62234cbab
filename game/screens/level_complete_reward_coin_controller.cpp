#include "game/screens/level_complete_reward_coin_controller.h"

#include <stdexcept>
#include <string>

#include "engine/ui/animator.h"
#include "game/flow/game_manager.h"
#include "game/base/saturating.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

using GameLanguage = GeneralDataManager::GameLanguage;

void LevelCompleteRewardCoinController::Start() {
  VictoryPopup::Start();
  ShowHeaderAndNext();
  FreeUnusedMemory();
}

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

void LevelCompleteRewardCoinController::PlayDoubleRewardAnimation() {
  if (auto opening = GetComponent<engine::Animator>()) opening->SetEnabled(false);
  if (doubleRewardAnimation) doubleRewardAnimation->Play();
}
