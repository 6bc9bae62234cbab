/*
 * Turns the balance into decimal text, which coinText then holds until the next call.
 */
#include "game/screens/coin_panel_controller.h"

#include "game/state/common_game_data.h"

void CoinPanelController::Set_Coin_Text() { coinText = std::to_string(CommonGameData::Coin()); }
