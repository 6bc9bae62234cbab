#pragma once
// The footer of a theme-shop tab: the watch button, shown while the tab has themes not yet
// owned (the grid then ends above it), and the test button that grants every theme of the
// tab, shown only in test mode.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/shop_item_data.h"

namespace ThemeSelection {

// Canvas units.
struct ShopFooterDef {
  float watchButtonRoom = 210;  // the grid's bottom edge above the page's while the watch button shows
};
inline constexpr ShopFooterDef kShopFooter{};

class ShopOtherItemViewController : public engine::Component {
 public:
  // --- Set by the template
  ShopItemData::ItemType _itemType = ShopItemData::ItemType::Road;  // the tab's category
  engine::Ref<engine::GameObject> watchVideoButtonObj;
  engine::Ref<engine::RectTransform> viewPort;
  engine::Ref<engine::Transform> contentTransform;  // its children are the tab's cells
  engine::Ref<engine::GameObject> testButton;

  // Shows the watch button exactly when fewer themes are owned than the tab has cells, and
  // leaves room for it under the grid.
  void CheckButtonEnable();
  // The watch button's handler: it does nothing.
  void OnWatchVideoButtonClick() {}
  // The test button: grants every theme of the tab not yet owned, in ascending number.
  void UnlockAll();
  // Grants one theme of the tab not yet owned, drawn at random. Nothing calls it.
  void GiveReward();

 protected:
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  int CellCount() const;
  // The record of the active cell of theme number, if one is loaded.
  const ShopItemData* RecordOf(int number) const;
  void Grant(int number);
};

}  // namespace ThemeSelection
