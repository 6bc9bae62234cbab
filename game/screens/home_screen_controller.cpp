/*
 * Makes the level label from a count that starts at 0, so a LevelNumber() of 4 gives "5".
 */
#include "game/screens/home_screen_controller.h"

#include "game/state/common_game_data.h"

void HomeScreenController::Set_LevelNumber() { levelText = std::to_string(CommonGameData::LevelNumber() + 1); }
