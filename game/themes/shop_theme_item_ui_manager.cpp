/*
 * Fills a theme-shop cell from its record and switches its parts to match a view state.
 * Set_Button_Data writes the texts and the icon, while the state methods each hand Show a Look
 * saying what is visible. The two halves are independent: filling leaves _currentButtonState
 * alone, and a state change leaves the texts and the sprite alone.
 */
#include "game/themes/shop_theme_item_ui_manager.h"

#include <stdexcept>
#include <string>

#include "engine/ui/soft_mask.h"
#include "engine/ui/sprite_library.h"
#include "game/text/localization_manager.h"

namespace ThemeSelection {

namespace {
using ItemType = ShopItemData::ItemType;

void Switch(const engine::Ref<engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}
// Labels are components, so their game object is switched; for a GameObject reference the plain
// overload above wins over this template.
template <class Label>
void Switch(const engine::Ref<Label>& label, bool on) {
  if (label) label->gameObject().SetActive(on);
}
}  // namespace

void ShopThemeItemUiManager::Set_Button_Data() {
  if (!shopItemData) return;  // the spawner has not set the cell up yet
  const ShopItemData& record = *shopItemData;
  if (nameText) nameText->text = LocalizationManager::Translate(record.name);
  if (infoText) infoText->text = record.info;
  if (coinPriceText) coinPriceText->text = std::to_string(record.coinPrice);
  CheckForSoftMaskAble();
  if (carIcon) carIcon->sprite = engine::SpriteLibrary::Of(gameObject().world()).Get(record.icon);
}

// Reads shopItemData without a test, so the caller must have made one, as Set_Button_Data does.
void ShopThemeItemUiManager::CheckForSoftMaskAble() {
  switch (shopItemData->itemType) {
    case ItemType::Car:
    case ItemType::Environment: return;
    case ItemType::Road:
    case ItemType::Trail:
    case ItemType::Charecter: {
      auto maskable = gameObject().GetComponent<engine::SoftMaskable>();
      // A component already on the cell is reused, so filling a cell twice does not add a second
      // one.
      if (!maskable) maskable = gameObject().AddComponent<engine::SoftMaskable>();
      maskable->useStencil = true;
      maskable->maskInteraction = engine::SoftMaskable::MaskInteraction::None;
      return;
    }
  }
  throw std::out_of_range("itemType: no theme category " +
                          std::to_string(static_cast<int>(shopItemData->itemType)));
}

float ShopThemeItemUiManager::IconOpacity() const {
  // A cell without a record counts as a car, which gives 0.7.
  const ItemType type = shopItemData ? shopItemData->itemType : ItemType::Car;
  switch (type) {
    case ItemType::Car:
    case ItemType::Environment:
    case ItemType::Road:
    case ItemType::Trail: return kCellIconOpacity.locked;
    case ItemType::Charecter: return kCellIconOpacity.lockedCharecter;
  }
  throw std::out_of_range("itemType: no theme category " + std::to_string(static_cast<int>(type)));
}

void ShopThemeItemUiManager::Show(ButtonState state, const Look& look) {
  // The state starts as Empty, which no state method passes, so the first call gets through.
  if (_currentButtonState == state) return;
  Switch(lockedObj, look.locked);
  Switch(buttonsObj, look.buttons);
  Switch(infoText, look.info);
  Switch(nameText, look.name);
  if (carIcon) carIcon->SetAlpha(look.iconAlpha);
  // Tests whether a value is present, not whether it is true: false still switches the marker off.
  if (look.selected) Switch(currentSelected, *look.selected);
  _currentButtonState = state;
}

void ShopThemeItemUiManager::Theme_Selected() {
  Show(ButtonState::Selected, {false, false, true, true, 1, true});
}

void ShopThemeItemUiManager::Theme_Not_Selected() {
  Show(ButtonState::Unlocked, {false, false, true, true, 1, false});
}

void ShopThemeItemUiManager::Theme_Locked() {
  // Show makes the same test, but its arguments are evaluated first; returning here spares the
  // IconOpacity call.
  if (_currentButtonState == ButtonState::Locked) return;
  Show(ButtonState::Locked, {true, true, false, false, IconOpacity(), false});
}

void ShopThemeItemUiManager::Theme_SelectedFor24Hours() {
  Show(ButtonState::SelectedFor24Hours, {false, false, false, false, 1, std::nullopt});
}

void ShopThemeItemUiManager::Theme_NotSelectedFor24Hours() {
  Show(ButtonState::NotSelectedFor24Hours, {false, false, false, false, 1, std::nullopt});
}

}  // namespace ThemeSelection
