/*
 * Looks up a text by key and then by the selected language, falling back to the key itself when
 * either step finds nothing.
 */
#include "game/text/localization_manager.h"

std::string LocalizationManager::Translate(std::string_view key) {
  const GameLanguage language = GeneralDataManager::SelectedLanguage();
  const auto& table = translations().translations;
  const auto entry = table.find(key);
  if (entry == table.end()) return std::string(key);
  const auto text = entry->second.find(language);
  if (text == entry->second.end()) return std::string(key);
  return text->second;
}

std::vector<std::string> LocalizationManager::Keys() { return translations().order; }

const LocalizationManager::Table& LocalizationManager::translations() {
  // Initialised once, on the first call, so references into the table stay valid afterwards.
  static const Table table = BuildTranslations();
  return table;
}
