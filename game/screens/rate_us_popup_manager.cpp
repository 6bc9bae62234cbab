/*
 * Fills four labels from translation keys whenever the popup is enabled, and sends both buttons
 * through Close_Popup_Click, which asks the game manager to hide the popup.
 */
#include "game/screens/rate_us_popup_manager.h"

#include "game/flow/game_manager.h"
#include "game/state/general_data_manager.h"
#include "game/screens/popup_labels.h"

using popup_labels::CaptionOf;
using popup_labels::Translate;
using popup_labels::TranslateWrapped;

void RateUsPopupManager::OnEnable() {
  Translate(HeaderText, "RATE_HEADER");
  TranslateWrapped(DescriptionText, "RATE_DESCRIPTION");
  Translate(CaptionOf(RateButton), "RATE");
  Translate(CaptionOf(CloseButton), "CLOSE");
}

void RateUsPopupManager::Rate_Us_Button_Click() {
  // Without a data manager there is no store page to open, but the popup still closes.
  if (GeneralDataManager::Instance) GeneralDataManager::Instance->Rate_Link_Open();
  Close_Popup_Click();
}

void RateUsPopupManager::Close_Popup_Click() {
  if (GameManager::Instance) GameManager::Instance->Hide_Popup();
}

void RateUsPopupManager::Destroy_Popup() { Close_Popup_Click(); }
