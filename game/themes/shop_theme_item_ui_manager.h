#pragma once
// The view of one theme-shop cell. For now it holds the cell's parts and its theme record,
// which the theme-cell spawner sets; filling and state changes come with the theme shop.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/catalogue/shop_item_data.h"

namespace ThemeSelection {

class ShopThemeItemUiManager : public engine::Component {
 public:
  // The theme record the cell shows; empty until the spawner's set-up.
  std::optional<ShopItemData> shopItemData;

  // --- Parts, set by the cell template
  engine::Ref<engine::GameObject> lockedObj;        // lock overlay
  engine::Ref<engine::GameObject> buttonsObj;       // price button group of a locked theme
  engine::Ref<engine::GameObject> currentSelected;  // marker of the selected theme
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Text> coinPriceText;
  engine::Ref<engine::Image> carIcon;  // the theme's icon, every category

 protected:
  bool WantsUpdate() const override { return false; }
};

// The tap logic of one cell; for now only its link to the cell's view.
class ThemeItemButtonController : public engine::Component {
 public:
  engine::Ref<ShopThemeItemUiManager> shopThemeItemUiManager;  // set by the cell template

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace ThemeSelection
