#include "game/state/theme_saved_data_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/json/json_record.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/common_game_data.h"
#include "game/state/pref_manager.h"

namespace {
using ItemType = ShopItemData::ItemType;

std::string Key(std::string_view property) { return CommonGameData::GetKeyName("ThemeSavedDataManager", property); }

ThemeSavedDataManager::CatalogueLoader& Loader() {
  static ThemeSavedDataManager::CatalogueLoader loader;
  return loader;
}
}  // namespace

int ThemeSavedDataManager::CarThemeNumber() { return PrefManager::GetInt(Key("CarThemeNumber"), 1); }
void ThemeSavedDataManager::SetCarThemeNumber(int value) { PrefManager::SetInt(Key("CarThemeNumber"), value); }
int ThemeSavedDataManager::EnvironmentThemeNumber() { return PrefManager::GetInt(Key("EnvironmentThemeNumber"), 1); }
void ThemeSavedDataManager::SetEnvironmentThemeNumber(int value) {
  PrefManager::SetInt(Key("EnvironmentThemeNumber"), value);
}
int ThemeSavedDataManager::RoadThemeNumber() { return PrefManager::GetInt(Key("RoadThemeNumber"), 1); }
void ThemeSavedDataManager::SetRoadThemeNumber(int value) { PrefManager::SetInt(Key("RoadThemeNumber"), value); }
int ThemeSavedDataManager::TrailThemeNumber() { return PrefManager::GetInt(Key("TrailThemeNumber"), 1); }
void ThemeSavedDataManager::SetTrailThemeNumber(int value) { PrefManager::SetInt(Key("TrailThemeNumber"), value); }
int ThemeSavedDataManager::CharecterThemeNumber() { return PrefManager::GetInt(Key("CharecterThemeNumber"), 1); }
void ThemeSavedDataManager::SetCharecterThemeNumber(int value) {
  PrefManager::SetInt(Key("CharecterThemeNumber"), value);
}

std::string ThemeSavedDataManager::GetKeyName(ItemType itemType) { return ItemTypeName(itemType) + "UnlockedData"; }

std::vector<int> ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType itemType) {
  const std::string key = GetKeyName(itemType);
  if (!PrefManager::HasKey(key)) return {1};
  std::string error;
  if (auto list = engine::json::ParseIntList(PrefManager::GetString(key, ""), &error)) return *list;
  engine::Log::Warning("[ThemeSavedDataManager] Stored \"" + key +
                       "\" is not a JSON array of theme numbers; read as [1]: " + error);
  return {1};
}

bool ThemeSavedDataManager::Is_Theme_Locked(ItemType itemType, int index) {
  if (index == 1) return false;
  const std::vector<int> owned = Get_Unlocked_List_For_Current_Category(itemType);
  return std::find(owned.begin(), owned.end(), index) == owned.end();
}

void ThemeSavedDataManager::Add_In_UnlockedData(const ShopItemData& item, int index) {
  std::vector<int> owned = Get_Unlocked_List_For_Current_Category(item.itemType);
  owned.push_back(index);
  PrefManager::SetString(GetKeyName(item.itemType), engine::json::IntListToText(owned));
  if (item.itemType == ItemType::Car && CarSceneRentRewardData::RentCarItemInGame().Index == index)
    CarSceneRentRewardData::RemoveRentItem(ItemType::Car);
  else if (item.itemType == ItemType::Environment && CarSceneRentRewardData::RentSceneItemInGame().Index == index)
    CarSceneRentRewardData::RemoveRentItem(ItemType::Environment);
}

void ThemeSavedDataManager::Set_CategoryThemeNumber(const ShopItemData& item, int index) {
  switch (item.itemType) {
    case ItemType::Car: SetCarThemeNumber(index); return;
    case ItemType::Environment: SetEnvironmentThemeNumber(index); return;
    case ItemType::Road: SetRoadThemeNumber(index); return;
    case ItemType::Trail: SetTrailThemeNumber(index); return;
    case ItemType::Charecter: SetCharecterThemeNumber(index); return;
  }
  throw std::out_of_range("ShopItemData.ItemType has no value " + std::to_string(static_cast<int>(item.itemType)));
}

void ThemeSavedDataManager::SetOldData(const GameData& data) {
  SetCarThemeNumber(data.CarThemeNumber);
  SetEnvironmentThemeNumber(data.EnvironmentThemeNumber);
}

std::string ThemeSavedDataManager::CataloguePath(ItemType itemType) {
  return ThemeCataloguePath(itemType);
}

void ThemeSavedDataManager::SetCatalogueLoader(CatalogueLoader loader) { Loader() = std::move(loader); }

bool ThemeSavedDataManager::IsAllItemUnlocked(ItemType itemType, const std::vector<ShopItemData>& items) {
  return Get_Unlocked_List_For_Current_Category(itemType).size() == items.size();
}

bool ThemeSavedDataManager::IsAllItemUnlocked(ItemType itemType) {
  const std::vector<ShopItemData> items = Loader() ? Loader()(itemType) : std::vector<ShopItemData>{};
  return IsAllItemUnlocked(itemType, items);
}
