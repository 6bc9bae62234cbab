/*
 * Fills three static callbacks, so the state classes can refresh screens without naming them. Each
 * callback looks its screen up when it is called, not when it is installed, and does nothing if
 * that screen is absent.
 */
#include "game/screens/screen_hooks.h"

#include "game/screens/coin_anim_controller.h"
#include "game/screens/coin_panel_controller.h"
#include "game/screens/home_screen_controller.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"

void InstallScreenHooks() {
  CommonGameData::coinsChanged = [] {
    if (auto panel = CoinPanelController::Instance()) panel->Set_Coin_Text();
  };
  CommonGameData::coinsAddedWithAnimation = [] {
    if (auto burst = CoinAnimController::Instance()) burst->Do_Animation();
  };
  GeneralDataManager::savedStateRestored = [](engine::World& world) {
    if (auto coins = world.FindObjectOfType<CoinPanelController>(true)) coins->Set_Coin_Text();
    if (auto home = world.FindObjectOfType<HomeScreenController>()) home->Set_LevelNumber();
  };
}
