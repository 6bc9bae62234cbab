#include "game/screens/game_over_pop_controller.h"

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"

void GameOverPopController::HomeButton() {
  if (GameManager::Instance) GameManager::Instance->challengeType = CurrentChallengeType::Level;
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}
