#include "game/screens/boss_challenge_complete_controller.h"

#include <string>

#include "game/flow/game_manager.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

// The level and boss numbers stay: the boss number was raised as the challenge started.
void BossChallengeCompleteController::Set_Data_And_Ui() {
  if (GeneralDataManager::SelectedLanguage() == GeneralDataManager::GameLanguage::French && GameManager::Instance)
    levelText->font = {GameManager::Instance->Arial};
  levelText->text = LocalizationManager::Translate("BOSS_CHALLENGE");
  ChallengeDataManager::NextChallenge();
  coinText->text = std::string("0");
  ShowHeaderAndNext();
}

// The opening animation plays on beside the highlight.
void BossChallengeCompleteController::PlayDoubleRewardAnimation() {
  if (doubleRewardAnimation) doubleRewardAnimation->Play();
}
