/*
 * Translates its labels through the shared popup_labels helpers on each enabling, and closes
 * through the game manager rather than switching itself off.
 */
#include "game/screens/exit_popup_manager.h"

#include <string>

#include "engine/platform/application.h"
#include "game/flow/game_manager.h"
#include "game/screens/popup_labels.h"

using popup_labels::CaptionOf;
using popup_labels::Translate;
using popup_labels::TranslateWrapped;

void ExitPopupManager::OnEnable() {
  Translate(HeaderText, "EXIT_HEADER");
  TranslateWrapped(DescriptionText, "EXIT_DESCRIPTION");
  Translate(CaptionOf(YesButton), "YES");
  Translate(CaptionOf(NoButton), "NO");
}

void ExitPopupManager::Exit_Yes_Button_Click() { engine::Application::Quit(); }

void ExitPopupManager::Exit_No_Button_Click() {
  if (GameManager::Instance) GameManager::Instance->Hide_Popup();
}

// Takes the same path as No, so closing this way never quits the application.
void ExitPopupManager::Destroy_Popup() { Exit_No_Button_Click(); }
