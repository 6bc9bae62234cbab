#include "game/screens/boss_challenge_start_controller.h"

#include "game/flow/scene_controller.h"

void BossChallengeStartController::HomeButton() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}
