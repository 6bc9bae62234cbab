#pragma once
// The view of one theme-shop cell: fills its labels and icon from the theme record and shows
// one of the view states (selected, owned, locked, and the two rented states).
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/catalogue/shop_item_data.h"
#include "game/themes/button_state.h"

namespace ThemeSelection {

// Alpha of a locked theme's icon.
struct CellIconOpacityDef {
  float locked = 0.7f;           // car, environment, road and trail themes
  float lockedCharecter = 0.8f;  // character themes
};
inline constexpr CellIconOpacityDef kCellIconOpacity{};

class ShopThemeItemUiManager : public engine::Component {
 public:
  // The theme record the cell shows; empty until the spawner's set-up.
  std::optional<ShopItemData> shopItemData;

  // --- Parts, set by the cell template; lockedObj and carIcon always, the others may be left
  // empty and are then skipped.
  engine::Ref<engine::GameObject> lockedObj;        // lock overlay
  engine::Ref<engine::GameObject> buttonsObj;       // price button group of a locked theme
  engine::Ref<engine::GameObject> currentSelected;  // marker of the selected theme
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Text> coinPriceText;
  engine::Ref<engine::Image> carIcon;  // the theme's icon, every category

  // Name (translated), info line, price and icon from the record; the soft-mask settings of
  // road, trail and character cells.
  void Set_Button_Data();

  // --- View states; each does nothing when the cell already shows it.
  void Theme_Selected();
  void Theme_Not_Selected();
  void Theme_Locked();
  void Theme_SelectedFor24Hours();
  void Theme_NotSelectedFor24Hours();

  ButtonState currentButtonState() const { return _currentButtonState; }
  // The cell's record (empty before the set-up).
  const std::optional<ShopItemData>& Get_ItemType() const { return shopItemData; }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  struct Look {
    bool locked, buttons, info, name;
    float iconAlpha;
    std::optional<bool> selected;  // none: the marker stays as it is
  };
  void Show(ButtonState state, const Look& look);
  // Throws std::out_of_range for a category outside the five.
  void CheckForSoftMaskAble();
  float IconOpacity() const;

  ButtonState _currentButtonState = ButtonState::Empty;
};

}  // namespace ThemeSelection
