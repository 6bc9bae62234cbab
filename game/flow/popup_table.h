#pragma once
// The popup table: one row per popup kind that the hub can open. The Loading scene fills it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/state/general_data_manager.h"

struct PopupEntry {
  GeneralDataManager::Popup kind = GeneralDataManager::Popup::Empty;
  std::shared_ptr<engine::Template> prefab;  // none: opening the kind only records it on the stack
  std::string controller;                    // the component the popup carries, for logs; may be empty
  // What the back key does while the kind is on top; none: the popup is hidden.
  std::function<void(engine::World&)> onBackKey;
};

using PopupTable = std::vector<PopupEntry>;

// The row of a kind, or nullptr when the table has none.
const PopupEntry* FindPopup(const PopupTable& table, GeneralDataManager::Popup kind);
// Throws std::out_of_range for a number that is not a popup kind.
void CheckPopupKind(GeneralDataManager::Popup kind);
