// The theme-shop cells, one template per category: a light card with the theme's picture, its
// name and info line; a check badge on the selected theme; over a locked one a shade with a
// lock on the picture and the price on an orange button in place of the name.
#include <stdexcept>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/shop_cell_layout.h"
#include "game/scenes/templates/template_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/spawners/content_keys.h"
#include "game/themes/shop_theme_item_ui_manager.h"
#include "game/themes/theme_item_button_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

ShopCellLayout ShopCellLayoutOf(ShopItemData::ItemType itemType) {
  const auto columnWidth = [](int columns) {
    return (kShopGrid.width - 2 * kShopGrid.padding - kShopGrid.spacing * static_cast<float>(columns - 1)) /
           static_cast<float>(columns);
  };
  switch (itemType) {
    case ShopItemData::ItemType::Car:
    case ShopItemData::ItemType::Environment: {
      const float width = columnWidth(2);
      return {{width, kShopGrid.wideHeight}, {width - 40, 220}, 2, 1};
    }
    case ShopItemData::ItemType::Road:
    case ShopItemData::ItemType::Trail:
    case ShopItemData::ItemType::Charecter: {
      const float width = columnWidth(3);
      return {{width, kShopGrid.narrowHeight}, {230, 230}, 3, 2};
    }
  }
  throw std::out_of_range("itemType: no theme category " + std::to_string(static_cast<int>(itemType)));
}

namespace {

// Places inside a cell, canvas units; "from the bottom" is from the cell's bottom edge to a
// part's centre.
struct ShopCellLook {
  float iconFromTop = 20;      // the picture's top edge below the cell's
  float nameHeight = 60;
  float nameFromBottom = 124;
  float nameFont = 44;
  float infoLineHeight = 34;   // one line of the info text
  float infoTop = 92;          // the info box's top edge above the cell's bottom edge; it grows down
  float infoFont = 26;
  float sideInset = 24;        // labels and price from the cell's sides
  float priceHeight = 96;
  float priceFromBottom = 76;
  float priceFont = 48;
  float priceCoinSide = 62;
  float lockSide = 110;
  float badgeSide = 86;
  float badgeInset = 26;       // the badge's centre in from the cell's upper-right corner
  Color ink{0.09f, 0.23f, 0.45f};     // the name, dark on the light card
  Color infoInk{0.33f, 0.40f, 0.52f};
  Color shade{0.05f, 0.07f, 0.12f, 0.5f};  // over a locked picture
};
constexpr ShopCellLook kLook{};

Ref<engine::Text> CellLabel(const Ref<GameObject>& cell, const char* name, Vector2 size, float y, float font,
                            Color colour, bool bold) {
  auto box = ui_parts::Box(cell, name, size, {0, y});
  auto label = ui_parts::Label(box, font, {0, 0});
  label->color = colour;
  if (!bold) label->font = {"DejaVuSans"};
  return label;
}

void BuildCell(GameObject& root, const ShopCellLayout& layout) {
  const Ref<GameObject> cell = root.SelfRef();
  const float top = layout.size.y / 2;
  const float bottom = -top;
  const float labelWidth = layout.size.x - 2 * kLook.sideInset;
  engine::RectTransform::Of(root).sizeDelta = layout.size;
  auto face = ui_parts::SlicedPicture(root, "Panel");
  face->raycastTarget = true;
  auto button = root.AddComponent<engine::Button>();
  button->targetGraphic = face->SelfAs<engine::Graphic>();
  auto view = root.AddComponent<ThemeSelection::ShopThemeItemUiManager>();

  const float iconY = top - kLook.iconFromTop - layout.iconSize.y / 2;
  auto icon = ui_parts::Box(cell, "Icon", layout.iconSize, {0, iconY});
  view->carIcon = icon->AddComponent<engine::Image>();
  view->carIcon->preserveAspect = true;
  view->carIcon->raycastTarget = false;

  view->nameText = CellLabel(cell, "Name", {labelWidth, kLook.nameHeight}, bottom + kLook.nameFromBottom,
                             kLook.nameFont, kLook.ink, true);
  const float infoHeight = kLook.infoLineHeight * static_cast<float>(layout.infoLines);
  view->infoText = CellLabel(cell, "Info", {labelWidth, infoHeight},
                             bottom + kLook.infoTop - infoHeight / 2, kLook.infoFont,
                             kLook.infoInk, false);
  view->infoText->wrap = layout.infoLines > 1;

  // The lock: a shade over the picture with the lock in its middle.
  auto locked = ui_parts::Box(cell, "Locked", layout.iconSize, {0, iconY}, false);
  ui_parts::SlicedPicture(*locked, "HudPill", kLook.shade);
  ui_parts::Picture(*ui_parts::Box(locked, "Lock", {kLook.lockSide, kLook.lockSide}), "IconLock");
  view->lockedObj = locked;

  // The price: a coin and the number on an orange button (the whole cell takes the tap).
  auto price = ui_parts::Box(cell, "Buttons", {labelWidth, kLook.priceHeight}, {0, bottom + kLook.priceFromBottom},
                             false);
  ui_parts::SlicedPicture(*price, "ButtonOrange");
  const float coinX = -labelWidth / 2 + 24 + kLook.priceCoinSide / 2;
  ui_parts::Picture(*ui_parts::Box(price, "Coin", {kLook.priceCoinSide, kLook.priceCoinSide}, {coinX, 4}),
                    "IconCoin");
  const float numberLeft = coinX + kLook.priceCoinSide / 2 + 8;
  const float numberRight = labelWidth / 2 - 24;
  auto number = ui_parts::Box(price, "Price", {numberRight - numberLeft, kLook.priceHeight - 30},
                              {(numberLeft + numberRight) / 2, 5});
  view->coinPriceText = ui_parts::Label(number, kLook.priceFont, {0, 0});
  view->buttonsObj = price;

  auto badge = ui_parts::Box(cell, "Selected", {kLook.badgeSide, kLook.badgeSide},
                             {layout.size.x / 2 - kLook.badgeInset, top - kLook.badgeInset}, false);
  ui_parts::Picture(*badge, "MarkOn");
  view->currentSelected = badge;

  auto tap = root.AddComponent<ThemeSelection::ThemeItemButtonController>();
  tap->shopThemeItemUiManager = view;
  button->onClick.AddListener(ui_parts::On(tap, &ThemeSelection::ThemeItemButtonController::OnSelectThisTheme));
}

}  // namespace

void RegisterShopCellTemplates(engine::World& world) {
  for (ShopItemData::ItemType itemType : kAllItemTypes) {
    const ShopCellLayout layout = ShopCellLayoutOf(itemType);
    template_parts::RegisterTemplate(world, content_keys::ShopCell(itemType), ItemTypeName(itemType) + "ThemeItem",
                                     {content_keys::kShopCellsLabel},
                                     [layout](GameObject& cell) { BuildCell(cell, layout); });
  }
}
