#pragma once
// The catalogue record of one theme of the theme shop.
#include <array>
#include <string>

#include "engine/json/json_record.h"

struct ShopItemData {
  // Theme categories, in the shop's tab order. The names form preference keys and resource
  // paths, so the spelling stays.
  enum class ItemType { Car = 0, Environment = 1, Road = 2, Trail = 3, Charecter = 4 };

  ItemType itemType = ItemType::Car;
  int index = 1;                   // theme number within the category, from 1
  std::string name = "Cars";       // translation key
  std::string info = "Colorful Cars";  // info line, shown as stored
  std::string icon;                // sprite path of the cell picture
  int coinPrice = 0;               // coins
};
RINGROAD_JSON_RECORD(ShopItemData, itemType, index, name, info, icon, coinPrice);

// The five categories in tab order.
inline constexpr std::array<ShopItemData::ItemType, 5> kAllItemTypes = {
    ShopItemData::ItemType::Car, ShopItemData::ItemType::Environment, ShopItemData::ItemType::Road,
    ShopItemData::ItemType::Trail, ShopItemData::ItemType::Charecter};

// "Car", "Environment", "Road", "Trail" or "Charecter"; throws std::out_of_range otherwise.
std::string ItemTypeName(ShopItemData::ItemType type);
// "ShopTheme/CarThemeShopItem": the resource path of a category's theme catalogue.
std::string ThemeCataloguePath(ShopItemData::ItemType type);
// Whether the number is one of the five categories.
bool IsKnownItemType(int number);
