/*
 * Fills the popup's two labels once at start and pays coins on each button press. The amount shown
 * and the amount paid both come from FreeCoinAmount, so they agree while watchVideoCoin stays the
 * same. Closing is left to GameManager.
 */
#include "game/screens/free_coins_popup_manager.h"

#include <string>

#include "game/flow/game_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

namespace {
// The format's "{0}" with the value.
std::string Filled(std::string format, const std::string& value) {
  // Only the first "{0}" is replaced, 3 being its length: "Get {0} coins" with "20" gives "Get 20
  // coins". A text without the mark comes back unchanged.
  if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}
}  // namespace

int FreeCoinsPopupManager::FreeCoinAmount() {
  return GeneralDataManager::Instance ? GeneralDataManager::Instance->watchVideoCoin : 0;
}

void FreeCoinsPopupManager::Start() {
  // The check for GameManager belongs to the flag because the next line reads the font from it.
  const bool french = GeneralDataManager::SelectedLanguage() == GeneralDataManager::GameLanguage::French &&
                      GameManager::Instance;
  const std::string frenchFont = french ? GameManager::Instance->Arial : std::string();
  if (header) {
    if (french) header->font = {frenchFont};
    header->text = LocalizationManager::Translate("PURCHASE_HEADER");
  }
  if (infoText) {
    if (french) infoText->font = {frenchFont};
    infoText->text = Filled(LocalizationManager::Translate("COIN_REWARD"), std::to_string(FreeCoinAmount()));
  }
}

void FreeCoinsPopupManager::Give_FreeCoin() { CommonGameData::AddCoinWithAnimation(FreeCoinAmount()); }

void FreeCoinsPopupManager::Close_Popup_Button_Click() {
  if (!GameManager::Instance) return;
  GameManager::Instance->Play_Click_Sound();
  GameManager::Instance->Hide_Popup();
}
