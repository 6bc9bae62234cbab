// The preference-backed settings of GeneralDataManager.
#include "game/state/general_data_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/pref_manager.h"

// With nothing stored this reads 0, English. The enum numbers are the stored form, so renumbering
// them would change the language of existing players.
GeneralDataManager::GameLanguage GeneralDataManager::SelectedLanguage() {
  return static_cast<GameLanguage>(PrefManager::GetInt(pref_keys::SelectedLanguage, 0));
}

void GeneralDataManager::SetSelectedLanguage(GameLanguage language) {
  PrefManager::SetInt(pref_keys::SelectedLanguage, static_cast<int>(language));
}

// Show_Rate_Popup stops asking once this is true.
bool GeneralDataManager::userGiveRating() { return PrefManager::GetBool(pref_keys::userGiveRating, false); }

void GeneralDataManager::SetUserGiveRating(bool value) { PrefManager::SetBool(pref_keys::userGiveRating, value); }

// False until set, so a new player counts as not having seen the tutorial.
bool GeneralDataManager::isUnlockCarTutorialShowed() const {
  return PrefManager::GetBool(pref_keys::isUnlockCarTutorialShowed, false);
}

void GeneralDataManager::SetIsUnlockCarTutorialShowed(bool value) {
  PrefManager::SetBool(pref_keys::isUnlockCarTutorialShowed, value);
}
