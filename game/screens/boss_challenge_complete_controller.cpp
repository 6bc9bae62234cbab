#include "game/screens/boss_challenge_complete_controller.h"

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"

void BossChallengeCompleteController::Start() {
  if (GameManager::Instance) CommonGameData::AddCoin(GameManager::Instance->levelOrChallengeCompleteReward);
  ChallengeDataManager::NextChallenge();
}

void BossChallengeCompleteController::HomeButton() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

// The quiz between a victory and the next level is not built yet: Next goes straight on.
void BossChallengeCompleteController::NextButtonClick() {
  if (GameManager::Instance) GameManager::Instance->LevelCompleteNextButtonClick();
}
