/*
 * Maps theme categories to their names and builds the catalogue paths from them, so a changed name
 * also changes the path that is looked up.
 */
#include "game/catalogue/shop_item_data.h"

#include <stdexcept>

std::string ItemTypeName(ShopItemData::ItemType type) {
  switch (type) {
    case ShopItemData::ItemType::Car: return "Car";
    case ShopItemData::ItemType::Environment: return "Environment";
    case ShopItemData::ItemType::Road: return "Road";
    case ShopItemData::ItemType::Trail: return "Trail";
    case ShopItemData::ItemType::Charecter: return "Charecter";
  }
  throw std::out_of_range("ShopItemData.ItemType has no value " + std::to_string(static_cast<int>(type)));
}

bool IsKnownItemType(int number) {
  // Relies on numbers without gaps: 4 passes, 5 and -1 do not.
  return number >= static_cast<int>(ShopItemData::ItemType::Car) &&
         number <= static_cast<int>(ShopItemData::ItemType::Charecter);
}

std::string ThemeCataloguePath(ShopItemData::ItemType type) { return "ShopTheme/" + ItemTypeName(type) + "ThemeShopItem"; }
