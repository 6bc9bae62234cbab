#pragma once
// The theme popup's controller: the selected theme of the shown tab's category, which every
// cell compares its theme number with; granting a theme; closing, with a rebuild of the play
// scene when the car, environment, road or character selection changed while it was open.
// Single instance, but it never registers itself: Instance() always finds the live popup.
#include <utility>

#include "engine/core/ref.h"
#include "engine/ui/sprite.h"
#include "game/base/singleton_component.h"
#include "game/catalogue/shop_item_data.h"

namespace ThemeSelection {

class PanelContoller;

class ThemeSelectionScreenController : public SingletonComponent<ThemeSelectionScreenController> {
 public:
  // Selected theme number (from 1) of the shown tab's category.
  int currentItemCategoryTheme = 1;

  // --- Set by the template
  engine::Ref<PanelContoller> panelContoller;
  engine::Sprite defaultThemeBtnSprite;   // a tab button not chosen
  engine::Sprite selectedThemeBtnSprite;  // the chosen tab button

  // currentItemCategoryTheme := the selection of the shown tab's category. Throws
  // std::out_of_range when the tab index is outside 0 to 4.
  void Reset_CurrentItemCategoryTheme();
  // Redraws the state of every active cell of the shown tab.
  void Reset_Buttons();
  // Grants the theme (number, record) when it is not owned: ownership and selection saved in
  // one batch, then "EventSound" and the redraw. Takes and checks no coins.
  void Unlock_Item(const std::pair<int, ShopItemData>& item);
  // The "EventSound" and the redraw that follow a theme saved as owned and selected.
  void Show_Unlocked();
  // The back button and the back key.
  void BackButtonClick();
  // Grants the road theme lastSelectedRoad through its cell, if one is loaded.
  void UnlockRoad();

 protected:
  void Awake() override;  // does not register: see the class comment
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  ShopItemData::ItemType GetItemType() const;
  bool ChangeTheme() const;

  int lastSelectedRoad = 0;  // nothing sets it
  int _carThemeNumber = 1;
  int _environmentThemeNumber = 1;
  int _roadNumber = 1;
  int _charecterNumber = 1;
};

}  // namespace ThemeSelection
