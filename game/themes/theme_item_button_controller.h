#pragma once
// The tap logic of one theme-shop cell: a tap selects an owned (or rented) theme, or buys a
// locked one with coins; the cell's state is chosen from the popup's selected number.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/catalogue/shop_item_data.h"
#include "game/themes/shop_theme_item_ui_manager.h"

namespace ThemeSelection {

class ThemeItemButtonController : public engine::Component {
 public:
  engine::Ref<ShopThemeItemUiManager> shopThemeItemUiManager;  // set by the cell template

  // The cell's button.
  void OnSelectThisTheme();
  // Shows rented, selected, locked or owned by the record and the popup's selected number.
  void Set_Button_Ui();
  // Grants the cell's theme through the popup (no coins).
  void UnLockThisTheme();

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  // The last selected car or environment record follows a selection; nothing for a rented
  // theme or the other categories.
  static void SetLastSelectedTheme(const ShopItemData& record);
  bool Is_Locked() const;
  const ShopItemData* Record() const;
};

// Whether the record's theme is rented now (a car or environment rent under 24 hours old).
bool IsRented(const ShopItemData& record);

}  // namespace ThemeSelection
