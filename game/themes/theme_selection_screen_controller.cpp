/*
 * Keeps the theme popup in step with the saved selections. Start takes a snapshot of four of them,
 * and BackButtonClick compares it with the saved values to choose between reloading the play scene
 * and hiding the popup. A grant is saved first; only then come the sound, the new
 * currentItemCategoryTheme and the redraw of the cells.
 */
#include "game/themes/theme_selection_screen_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/state/theme_saved_data_manager.h"
#include "game/themes/panel_contoller.h"
#include "game/themes/theme_item_button_controller.h"
#include "game/themes/theme_purchase.h"

namespace ThemeSelection {

using ItemType = ShopItemData::ItemType;

void ThemeSelectionScreenController::Awake() { Reset_CurrentItemCategoryTheme(); }

void ThemeSelectionScreenController::Start() {
  // Baseline for ChangeTheme. The trail selection is not part of it, so a new trail alone just
  // closes the popup.
  _carThemeNumber = ThemeSavedDataManager::CarThemeNumber();
  _environmentThemeNumber = ThemeSavedDataManager::EnvironmentThemeNumber();
  _roadNumber = ThemeSavedDataManager::RoadThemeNumber();
  _charecterNumber = ThemeSavedDataManager::CharecterThemeNumber();
}

ItemType ThemeSelectionScreenController::GetItemType() const {
  // The panel set by the template wins over the single instance; with neither, index 0 is used.
  auto panels = panelContoller ? panelContoller : PanelContoller::Instance();
  const int index = panels ? panels->Last_Panel_Index() : 0;
  // The cast relies on the tabs standing in the enum's order with Charecter last: 4 passes, while
  // -1 and 5 throw before the switch on the category could match no case.
  if (index < 0 || index > static_cast<int>(ItemType::Charecter))
    throw std::out_of_range("ShopItemData.ItemType has no value " + std::to_string(index));
  return static_cast<ItemType>(index);
}

void ThemeSelectionScreenController::Reset_CurrentItemCategoryTheme() {
  switch (GetItemType()) {
    case ItemType::Car: currentItemCategoryTheme = ThemeSavedDataManager::CarThemeNumber(); return;
    case ItemType::Environment: currentItemCategoryTheme = ThemeSavedDataManager::EnvironmentThemeNumber(); return;
    case ItemType::Road: currentItemCategoryTheme = ThemeSavedDataManager::RoadThemeNumber(); return;
    case ItemType::Trail: currentItemCategoryTheme = ThemeSavedDataManager::TrailThemeNumber(); return;
    case ItemType::Charecter: currentItemCategoryTheme = ThemeSavedDataManager::CharecterThemeNumber(); return;
  }
}

void ThemeSelectionScreenController::Reset_Buttons() {
  auto panels = panelContoller ? panelContoller : PanelContoller::Instance();
  if (!panels) return;
  auto content = panels->CurrentContent();
  if (!content) return;
  for (const auto& cell : content->GetComponentsInChildren<ThemeItemButtonController>())
    if (cell) cell->Set_Button_Ui();
}

void ThemeSelectionScreenController::Unlock_Item(const std::pair<int, ShopItemData>& item) {
  // Covers both an owned theme and a batch that did not land; nothing new is saved then, so there
  // is no sound or redraw.
  if (!GrantTheme(item.first, item.second)) return;
  Show_Unlocked();
}

void ThemeSelectionScreenController::Show_Unlocked() {
  if (SoundManager::inst) SoundManager::inst->Play("EventSound");
  // Must come before Reset_Buttons: the cells compare their numbers with this value and would
  // otherwise draw the former selection.
  Reset_CurrentItemCategoryTheme();
  Reset_Buttons();
}

bool ThemeSelectionScreenController::ChangeTheme() const {
  // Compares values, not clicks: going from car theme 1 to 3 and back to 1 counts as no change.
  return ThemeSavedDataManager::CarThemeNumber() != _carThemeNumber ||
         ThemeSavedDataManager::EnvironmentThemeNumber() != _environmentThemeNumber ||
         ThemeSavedDataManager::RoadThemeNumber() != _roadNumber ||
         ThemeSavedDataManager::CharecterThemeNumber() != _charecterNumber;
}

void ThemeSelectionScreenController::BackButtonClick() {
  if (ChangeTheme()) {
    if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
  } else if (GameManager::Instance) {
    GameManager::Instance->Hide_Popup();
  }
}

void ThemeSelectionScreenController::UnlockRoad() {
  for (const auto& cell : gameObject().world().FindObjectsOfType<ThemeItemButtonController>()) {
    // The record is dereferenced below, so cells without a manager or a record are passed over.
    if (!cell || !cell->shopThemeItemUiManager || !cell->shopThemeItemUiManager->shopItemData) continue;
    const ShopItemData& record = *cell->shopThemeItemUiManager->shopItemData;
    // Category and index must both match, so a car theme with the same index is not taken. The
    // search ends at the first match.
    if (record.itemType == ItemType::Road && record.index == lastSelectedRoad) {
      cell->UnLockThisTheme();
      return;
    }
  }
}

}  // namespace ThemeSelection
