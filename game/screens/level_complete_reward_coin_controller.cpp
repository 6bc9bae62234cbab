#include "game/screens/level_complete_reward_coin_controller.h"

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/state/common_game_data.h"

void LevelCompleteRewardCoinController::Start() {
  if (GameManager::Instance) CommonGameData::AddCoin(GameManager::Instance->levelOrChallengeCompleteReward);
  CommonGameData::IncreaseLevelNumber();
}

void LevelCompleteRewardCoinController::HomeButton() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

// The quiz between a victory and the next level is not built yet: Next goes straight on.
void LevelCompleteRewardCoinController::NextButtonClick() {
  if (GameManager::Instance) GameManager::Instance->LevelCompleteNextButtonClick();
}
