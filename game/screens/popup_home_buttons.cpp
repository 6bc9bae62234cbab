#include "game/screens/popup_home_buttons.h"

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"

namespace {
void GoHome() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}
}  // namespace

void LevelCompleteRewardCoinController::HomeButton() { GoHome(); }
void BossChallengeCompleteController::HomeButton() { GoHome(); }
void BossChallengeStartController::HomeButton() { GoHome(); }

void GameOverPopController::HomeButton() {
  if (GameManager::Instance) GameManager::Instance->challengeType = CurrentChallengeType::Level;
  GoHome();
}

// Closes the theme popup; the reload when a theme changed comes with the theme shop.
void ThemeSelectionScreenController::BackButtonClick() {
  if (GameManager::Instance) GameManager::Instance->Hide_Popup();
}
