/*
 * Looks up a popup kind's row by scanning the table in order, and rejects a number outside the
 * listed kinds by throwing.
 */
#include "game/flow/popup_table.h"

#include <stdexcept>

const PopupEntry* FindPopup(const PopupTable& table, GeneralDataManager::Popup kind) {
  // The first match wins, so a second row of the same kind is never reached. The pointer aims into
  // the table's own storage and dangles once the vector reallocates.
  for (const PopupEntry& entry : table)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

void CheckPopupKind(GeneralDataManager::Popup kind) {
  using Popup = GeneralDataManager::Popup;
  switch (kind) {
    case Popup::Empty:
    case Popup::SettingPopUp:
    case Popup::ExitPopUp:
    case Popup::FreeCoinPopUp:
    case Popup::RateUsPopUp:
    case Popup::LevelCompleteCoinReward:
    case Popup::BossChallengeComplete:
    case Popup::BossChallengeStart:
    case Popup::GameOver:
    case Popup::ThemeSelection:
    case Popup::TalkPopUp:
    case Popup::QuizesPopUp:
    case Popup::HintBuyPopUp: return;
  }
  throw std::out_of_range("GeneralDataManager.Popup has no value " + std::to_string(static_cast<int>(kind)));
}
