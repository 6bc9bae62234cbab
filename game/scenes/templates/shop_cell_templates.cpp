// The theme-shop cells: one per category, a picture card with name, info line, price, lock
// overlay and selected marker.
#include <stdexcept>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/spawners/content_keys.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/template_parts.h"
#include "game/themes/shop_theme_item_ui_manager.h"

using namespace template_parts;
using engine::Color;
using engine::Vector2;

namespace {

constexpr Color kCard{1, 1, 1, 1};
constexpr Color kLockShade{0, 0, 0, 0.55f};
constexpr Color kSelectedGreen{0.3f, 0.8f, 0.35f};
constexpr Color kPriceBar{0.98f, 0.78f, 0.2f};

struct CellLayout {
  Vector2 size;      // canvas units
  Vector2 iconSize;  // the picture, in the upper part of the card
};

// Car and environment cells show a large picture; road, trail and character cells a square one.
CellLayout LayoutOf(ShopItemData::ItemType itemType) {
  switch (itemType) {
    case ShopItemData::ItemType::Car:
    case ShopItemData::ItemType::Environment: return {{460, 360}, {420, 220}};
    case ShopItemData::ItemType::Road:
    case ShopItemData::ItemType::Trail:
    case ShopItemData::ItemType::Charecter: return {{300, 380}, {240, 240}};
  }
  throw std::out_of_range("itemType: no theme category " + std::to_string(static_cast<int>(itemType)));
}

// A UI part under parent: its rectangle centred at offset from the parent's centre.
engine::GameObject& Part(engine::GameObject& parent, std::string name, Vector2 size, Vector2 offset = {}) {
  auto& part = Child(parent, std::move(name));
  auto& rect = engine::RectTransform::Of(part);
  rect.sizeDelta = size;
  rect.anchoredPosition = offset;
  return part;
}

engine::Image& Picture(engine::GameObject& part, Color color) {
  auto image = part.AddComponent<engine::Image>();
  image->color = color;
  return *image;
}

engine::Text& Label(engine::GameObject& part, float size, Color color = Color::Black()) {
  auto text = part.AddComponent<engine::Text>();
  text->fontSize = size;
  text->color = color;
  text->alignment = engine::Alignment::MiddleCenter;
  text->autoSize = true;
  text->fontSizeMin = 18;
  text->fontSizeMax = size;
  return *text;
}

void BuildCell(engine::GameObject& cell, const CellLayout& layout) {
  const float top = layout.size.y / 2;
  engine::RectTransform::Of(cell).sizeDelta = layout.size;
  auto& card = Picture(cell, kCard);
  auto button = cell.AddComponent<engine::Button>();
  button->targetGraphic = card.SelfAs<engine::Graphic>();
  auto view = cell.AddComponent<ThemeSelection::ShopThemeItemUiManager>();

  auto& icon = Part(cell, "Icon", layout.iconSize, {0, top - 20 - layout.iconSize.y / 2});
  view->carIcon = Picture(icon, Color::White()).SelfAs<engine::Image>();
  auto& name = Part(cell, "Name", {layout.size.x - 20, 50}, {0, -top + 95});
  view->nameText = Label(name, 40).SelfAs<engine::Text>();
  auto& info = Part(cell, "Info", {layout.size.x - 20, 40}, {0, -top + 45});
  view->infoText = Label(info, 28, Color{0.35f, 0.35f, 0.35f}).SelfAs<engine::Text>();

  auto& selected = Part(cell, "Selected", {60, 60}, {layout.size.x / 2 - 35, top - 35});
  Picture(selected, kSelectedGreen);
  selected.SetActive(false);
  view->currentSelected = selected.SelfRef();

  auto& locked = Part(cell, "Locked", layout.size);
  Picture(locked, kLockShade);
  locked.SetActive(false);
  view->lockedObj = locked.SelfRef();

  auto& buttons = Part(cell, "Buttons", {layout.size.x - 40, 70}, {0, -top + 60});
  Picture(buttons, kPriceBar);
  auto& price = Part(buttons, "Price", {layout.size.x - 60, 60});
  view->coinPriceText = Label(price, 40).SelfAs<engine::Text>();
  buttons.SetActive(false);
  view->buttonsObj = buttons.SelfRef();

  cell.AddComponent<ThemeSelection::ThemeItemButtonController>()->shopThemeItemUiManager = view;
}

}  // namespace

void RegisterShopCellTemplates(engine::World& world) {
  for (ShopItemData::ItemType itemType : kAllItemTypes) {
    const CellLayout layout = LayoutOf(itemType);
    RegisterTemplate(world, content_keys::ShopCell(itemType), ItemTypeName(itemType) + "ThemeItem",
                     {content_keys::kShopCellsLabel}, [layout](engine::GameObject& cell) { BuildCell(cell, layout); });
  }
}
