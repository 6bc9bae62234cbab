#pragma once
// The built-in translation table: the text of a key in the selected language. Hebrew
// texts are kept in display order for left-to-right labels, except VICTORY_MESSAGE,
// CORRECT_SYMBOL_MESSAGE and WRONG_SYMBOL_MESSAGE (reading order, for right-to-left labels).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/general_data_manager.h"

class LocalizationManager {
 public:
  LocalizationManager() = delete;

  // The key's text in GeneralDataManager::SelectedLanguage(), read at every call; the key
  // itself when the table has no such key (keys are case-sensitive) or the stored language
  // is none of the three. Silent: neither case is logged. Texts are UTF-8.
  static std::string Translate(std::string_view key);

  // Every key, in table order.
  static std::vector<std::string> Keys();

 private:
  using GameLanguage = GeneralDataManager::GameLanguage;
  using Texts = std::map<GameLanguage, std::string>;
  struct Table {
    std::map<std::string, Texts, std::less<>> translations;
    std::vector<std::string> order;
  };

  // Built once, before the first lookup; never changed afterwards.
  static const Table& translations();
  static Table BuildTranslations();  // the data: localization_table.cpp
};
