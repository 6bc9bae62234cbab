/*
 * Passes the burst on to the coin panel and does nothing when no panel instance exists.
 */
#include "game/screens/coin_anim_controller.h"

#include "game/screens/coin_panel_controller.h"

void CoinAnimController::Do_Animation() {
  if (auto panel = CoinPanelController::Instance()) panel->Set_Coin_Text();
}
