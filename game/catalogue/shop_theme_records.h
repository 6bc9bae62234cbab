#pragma once
// The theme catalogue as data: "ShopTheme/<Category>ThemeShopItem" of the resource folder is
// a JSON list of the category's ShopItemData records. Each record is registered as an asset
// under that path, "ShopTheme/CarThemeShopItem/Theme2", so that the shop loads a category
// with LoadAll of the category's path.
#include <vector>

#include "engine/core/template.h"
#include "game/catalogue/shop_item_data.h"

namespace engine {
class ResourceFolder;
}

// One theme record as an asset of the resource folder.
class ShopItemAsset final : public engine::Asset {
 public:
  explicit ShopItemAsset(ShopItemData record);
  const ShopItemData& record() const { return record_; }

 private:
  ShopItemData record_;
};

// The records of a category's file, in file order. A missing or malformed file gives none,
// with an error logged; a record of another category or numbered below 1 is logged and left out.
std::vector<ShopItemData> ReadShopThemeFile(const engine::ResourceFolder& folder, ShopItemData::ItemType itemType);
// Registers the records of all five files; nothing when the folder's root is missing.
void RegisterShopThemeRecords(engine::ResourceFolder& folder);
// The registered records of a category, sorted by their paths (not by index).
std::vector<ShopItemData> LoadShopThemeRecords(const engine::ResourceFolder& folder, ShopItemData::ItemType itemType);
