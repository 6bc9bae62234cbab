/*
 * Turns a tap on a theme cell into a selection or a purchase, and picks the view state the cell
 * shows. Both start from the record held by the cell's view and need the popup's controller; if
 * either is absent, nothing happens. A tap on a usable theme stores its number and has the popup
 * refresh, a tap on a locked one goes through BuyTheme, and both paths end in SetLastSelectedTheme
 * when they succeed.
 */
#include "game/themes/theme_item_button_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/flow/game_manager.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/common_game_data.h"
#include "game/state/theme_saved_data_manager.h"
#include "game/themes/theme_purchase.h"
#include "game/themes/theme_selection_screen_controller.h"

namespace ThemeSelection {

using ItemType = ShopItemData::ItemType;

bool IsRented(const ShopItemData& record) {
  return CarSceneRentRewardData::ItemIsActivatedFor24Hour(record.itemType, record.index);
}

const ShopItemData* ThemeItemButtonController::Record() const {
  if (!shopThemeItemUiManager || !shopThemeItemUiManager->shopItemData) return nullptr;
  return &*shopThemeItemUiManager->shopItemData;
}

// Also false for a cell without a record, so callers test Record first.
bool ThemeItemButtonController::Is_Locked() const {
  const ShopItemData* record = Record();
  return record && ThemeSavedDataManager::Is_Theme_Locked(record->itemType, record->index);
}

void ThemeItemButtonController::Set_Button_Ui() {
  const ShopItemData* record = Record();
  auto controller = ThemeSelectionScreenController::Instance();
  if (!record || !controller) return;
  ShopThemeItemUiManager& view = *shopThemeItemUiManager;
  const bool selected = record->index == controller->currentItemCategoryTheme;
  // Rent is tested before ownership, since a rented theme may still count as locked in the saved
  // data.
  if (IsRented(*record)) {
    if (selected)
      view.Theme_SelectedFor24Hours();
    else
      view.Theme_NotSelectedFor24Hours();
  } else if (selected) {
    view.Theme_Selected();
  } else if (Is_Locked()) {
    view.Theme_Locked();
  } else {
    view.Theme_Not_Selected();
  }
}

void ThemeItemButtonController::OnSelectThisTheme() {
  const ShopItemData* found = Record();
  auto controller = ThemeSelectionScreenController::Instance();
  if (!found || !controller) return;
  const ShopItemData record = *found;  // the redraw below may touch the view

  if (IsRented(record) || !Is_Locked()) {
    if (record.index == controller->currentItemCategoryTheme) return;
    ThemeSavedDataManager::Set_CategoryThemeNumber(record, record.index);
    controller->Reset_CurrentItemCategoryTheme();
    controller->Reset_Buttons();
  } else {
    // Checked before paying: otherwise an unknown category could get as far as
    // SetLastSelectedTheme and throw there, after the coins were spent.
    if (!IsKnownItemType(static_cast<int>(record.itemType)))
      throw std::out_of_range("itemType: no theme category " + std::to_string(static_cast<int>(record.itemType)));
    // Only Bought leaves the switch and goes on; the other results return, so coinsChanged is not
    // called and the last selected theme stays.
    switch (BuyTheme(record)) {
      case PurchaseResult::NotEnoughCoins:
        if (GameManager::Instance) GameManager::Instance->NotEnoughCoinToast();
        return;
      case PurchaseResult::NotSaved:
        engine::Log::Error("[ThemeItemButtonController] The purchase of " + ItemTypeName(record.itemType) +
                           " theme " + std::to_string(record.index) + " was not saved; nothing changed");
        return;
      case PurchaseResult::AlreadyOwned: return;  // Is_Locked said otherwise a moment ago
      case PurchaseResult::Bought: break;
    }
    if (CommonGameData::coinsChanged) CommonGameData::coinsChanged();
    controller->Show_Unlocked();
  }
  SetLastSelectedTheme(record);
}

// Makes no lock test and no BuyTheme call: the popup gets the number and the record directly.
void ThemeItemButtonController::UnLockThisTheme() {
  const ShopItemData* record = Record();
  auto controller = ThemeSelectionScreenController::Instance();
  if (!record || !controller) return;
  controller->Unlock_Item({record->index, *record});
}

void ThemeItemButtonController::SetLastSelectedTheme(const ShopItemData& record) {
  // A rent runs out after 24 hours, so a rented theme is not recorded as the last one selected.
  if (IsRented(record)) return;
  switch (record.itemType) {
    case ItemType::Car: CarSceneRentRewardData::SetLastSelectedCar(record.index); return;
    case ItemType::Environment: CarSceneRentRewardData::SetLastSelectedScene(record.index); return;
    case ItemType::Road:
    case ItemType::Trail:
    case ItemType::Charecter: return;
  }
  throw std::out_of_range("itemType: no theme category " + std::to_string(static_cast<int>(record.itemType)));
}

}  // namespace ThemeSelection
