/*
 * Keeps the footer of a shop tab in step with the themes owned, and grants themes through the
 * popup. Ownership is read from ThemeSavedDataManager on each request, while the records come from
 * the cells under contentTransform, so a grant needs the tab's cells to be there. UnlockAll and
 * GiveReward choose the numbers, Grant passes them on, and CheckButtonEnable then redraws the
 * footer.
 */
#include "game/themes/shop_other_item_view_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/state/general_data_manager.h"
#include "game/state/theme_saved_data_manager.h"
#include "game/themes/shop_theme_item_ui_manager.h"
#include "game/themes/theme_selection_screen_controller.h"

namespace ThemeSelection {

void ShopOtherItemViewController::OnEnable() {
  CheckButtonEnable();
  if (testButton) testButton->SetActive(GeneralDataManager::Instance && GeneralDataManager::Instance->testMode);
}

int ShopOtherItemViewController::CellCount() const {
  return contentTransform ? contentTransform->childCount() : 0;
}

void ShopOtherItemViewController::CheckButtonEnable() {
  const auto owned = ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(_itemType);
  const bool show = static_cast<int>(owned.size()) < CellCount();
  if (watchVideoButtonObj) watchVideoButtonObj->SetActive(show);
  // With 4 of 10 themes owned, 4 < 10 shows the button and lifts the grid's bottom edge to 210;
  // with 10 of 10 the edge returns to 0.
  if (viewPort) viewPort->SetOffsetMin({0, show ? kShopFooter.watchButtonRoom : 0});
}

// The pointer leads into the view's own record, so it is good only while that cell keeps it.
const ShopItemData* ShopOtherItemViewController::RecordOf(int number) const {
  if (!contentTransform) return nullptr;
  for (const auto& view : contentTransform->gameObject().GetComponentsInChildren<ShopThemeItemUiManager>())
    if (view && view->shopItemData && view->shopItemData->index == number) return &*view->shopItemData;
  return nullptr;
}

void ShopOtherItemViewController::Grant(int number) {
  const ShopItemData* record = RecordOf(number);
  auto controller = ThemeSelectionScreenController::Instance();
  if (!record) {
    engine::Log::Warning("[ShopOtherItemViewController] No cell of " + ItemTypeName(_itemType) + " theme " +
                         std::to_string(number) + " to grant");
    return;
  }
  if (controller) controller->Unlock_Item({number, *record});
}

void ShopOtherItemViewController::UnlockAll() {
  const int cells = CellCount();
  // Theme numbers are taken to run from 1 to the cell count.
  for (int number = 1; number <= cells; ++number)
    if (ThemeSavedDataManager::Is_Theme_Locked(_itemType, number)) Grant(number);
  CheckButtonEnable();
}

void ShopOtherItemViewController::GiveReward() {
  const int cells = CellCount();
  std::vector<int> locked;
  for (int number = 1; number <= cells; ++number)
    if (ThemeSavedDataManager::Is_Theme_Locked(_itemType, number)) locked.push_back(number);
  if (locked.empty()) return;  // every theme owned: nothing to give
  // The draw picks a position in the list, not a theme number: with 2, 5 and 7 locked, position 1
  // grants theme 5.
  Grant(locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))]);
  CheckButtonEnable();
}

}  // namespace ThemeSelection
