#include "game/screens/home_screen_controller.h"

#include "game/flow/game_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

void HomeScreenController::OnEnable() {
  if (GameManager::Instance) GameManager::Instance->isGameStart = false;
  Set_LevelNumber();
}

void HomeScreenController::Set_LevelNumber() {
  levelText = std::to_string(CommonGameData::LevelNumber() + 1);
  if (PlayText) PlayText->text = LocalizationManager::Translate("PLAY");
}

void HomeScreenController::Play_Button_Click() {
  const auto manager = GameManager::Instance;
  if (!manager) return;
  manager->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
  // The dialogue popup that starts play over the gameplay screen comes later; until then the
  // Play button starts it.
  manager->isGameStart = true;
}
