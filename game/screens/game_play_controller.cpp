/*
 * Turns the back key and the screen's buttons into navigation: a level goes to the Home screen, a
 * boss challenge restarts the gameplay scene.
 */
#include "game/screens/game_play_controller.h"

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"

void GamePlayController::Awake() {
  // This override replaces the base Awake, so the base version has to be called explicitly.
  SingletonComponent::Awake();
  RegisterMethod("CloseThisScreen", [this] { CloseThisScreen(); });
}

void GamePlayController::OnEscape() {
  // Without a GameManager the key falls through to Pause, which then does nothing.
  if (GameManager::Instance && GameManager::Instance->challengeType == CurrentChallengeType::BossChallenge)
    ScreenBossChallenge_Home_button_Click();
  else
    Pause_button_Click();
}

void GamePlayController::Pause_button_Click() {
  if (GameManager::Instance) GameManager::Instance->Show_Screen(GeneralDataManager::Screen::Home, true);
}

void GamePlayController::ScreenBossChallenge_Home_button_Click() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

void GamePlayController::CloseThisScreen() { gameObject().world().Destroy(gameObject()); }
