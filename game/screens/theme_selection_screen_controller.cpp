#include "game/screens/theme_selection_screen_controller.h"

#include "game/flow/game_manager.h"

// Closes the theme popup; the reload when a theme changed comes with the theme shop.
void ThemeSelectionScreenController::BackButtonClick() {
  if (GameManager::Instance) GameManager::Instance->Hide_Popup();
}
