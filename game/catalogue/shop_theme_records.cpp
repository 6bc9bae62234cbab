/*
 * Reads the shop's theme lists from the resource folder and offers each usable record as an asset
 * of that same folder. RegisterShopThemeRecords has to run first; LoadShopThemeRecords then
 * collects the registered assets and does not parse the files again.
 */
#include "game/catalogue/shop_theme_records.h"

#include <string>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/json/json_record.h"

ShopItemAsset::ShopItemAsset(ShopItemData record) : record_(std::move(record)) {
  // Reads record_ because the parameter has been moved from by now; index 2 gives "Theme2".
  SetAssetName("Theme" + std::to_string(record_.index));
}

std::vector<ShopItemData> ReadShopThemeFile(const engine::ResourceFolder& folder, ShopItemData::ItemType itemType) {
  const std::string path = ThemeCataloguePath(itemType);
  const auto text = folder.LoadText(path);
  if (!text) {
    engine::Log::Error("[ShopTheme] No theme catalogue at " + path);
    return {};
  }
  std::string error;
  // A parse error costs the whole list, whereas an unusable record further down costs just itself.
  auto records = engine::json::ParseRecord<std::vector<ShopItemData>>(*text, engine::json::MatchCase::Exact, &error);
  if (!records) {
    engine::Log::Error("[ShopTheme] The theme catalogue " + path + " could not be read: " + error);
    return {};
  }
  std::vector<ShopItemData> usable;
  for (const ShopItemData& record : *records) {
    // The asset path is built from the file's category, so a record of another category would be
    // registered under the wrong one.
    if (record.itemType != itemType || record.index < 1) {
      engine::Log::Error("[ShopTheme] A record of " + path + " is left out: theme " + std::to_string(record.index) +
                         " of category " + std::to_string(static_cast<int>(record.itemType)));
      continue;
    }
    usable.push_back(record);
  }
  return usable;
}

void RegisterShopThemeRecords(engine::ResourceFolder& folder) {
  if (!folder.RootExists()) return;  // the folder reports a missing root itself
  for (ShopItemData::ItemType itemType : kAllItemTypes) {
    const std::string path = ThemeCataloguePath(itemType);
    for (const ShopItemData& record : ReadShopThemeFile(folder, itemType))
      folder.Register(path + "/Theme" + std::to_string(record.index), std::make_shared<ShopItemAsset>(record));
  }
}

std::vector<ShopItemData> LoadShopThemeRecords(const engine::ResourceFolder& folder, ShopItemData::ItemType itemType) {
  std::vector<ShopItemData> records;
  for (const auto& asset : folder.LoadAll<ShopItemAsset>(ThemeCataloguePath(itemType)))
    records.push_back(asset->record());
  return records;
}
