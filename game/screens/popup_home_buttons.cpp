#include "game/screens/popup_home_buttons.h"

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"

namespace {
void GoHome() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}
void PayReward() {
  if (GameManager::Instance) CommonGameData::AddCoin(GameManager::Instance->levelOrChallengeCompleteReward);
}

// The quiz between a victory and the next level is not built yet: Next goes straight on.
void GoOn() {
  if (GameManager::Instance) GameManager::Instance->LevelCompleteNextButtonClick();
}
}  // namespace

void LevelCompleteRewardCoinController::Start() {
  PayReward();
  CommonGameData::IncreaseLevelNumber();
}
void LevelCompleteRewardCoinController::HomeButton() { GoHome(); }
void LevelCompleteRewardCoinController::NextButtonClick() { GoOn(); }

void BossChallengeCompleteController::Start() {
  PayReward();
  ChallengeDataManager::NextChallenge();
}
void BossChallengeCompleteController::HomeButton() { GoHome(); }
void BossChallengeCompleteController::NextButtonClick() { GoOn(); }
void BossChallengeStartController::HomeButton() { GoHome(); }

void GameOverPopController::HomeButton() {
  if (GameManager::Instance) GameManager::Instance->challengeType = CurrentChallengeType::Level;
  GoHome();
}

// Closes the theme popup; the reload when a theme changed comes with the theme shop.
void ThemeSelectionScreenController::BackButtonClick() {
  if (GameManager::Instance) GameManager::Instance->Hide_Popup();
}
