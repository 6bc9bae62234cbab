#include "game/gameplay/game_play_manager.h"

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"

void GamePlayManager::Reset_Level() {
  auto controller = SceneController::Instance;
  if (!controller) return;
  controller->LoadScene(SceneController::SelectedEnvironmentScene(), nullptr, [] {
                          if (!GameManager::Instance) return;
                          GameManager::Instance->HideAllPopUp();
                          GameManager::Instance->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
                        });
}
