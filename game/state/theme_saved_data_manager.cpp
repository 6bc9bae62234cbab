/*
 * Keeps two separate facts per theme category in preferences: the selected number and a JSON list
 * of owned numbers. Getters go through ReadSelected, which can also write, because a number the
 * catalogue lacks is replaced by 1 in the store. Setters store their value unchecked, so the check
 * comes at the next read. The catalogue comes from an installed loader, and until
 * SetCatalogueLoader has supplied one, every number passes.
 */
#include "game/state/theme_saved_data_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/json/json_record.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/common_game_data.h"
#include "game/state/pref_manager.h"

namespace {
using ItemType = ShopItemData::ItemType;

std::string Key(std::string_view property) { return CommonGameData::GetKeyName("ThemeSavedDataManager", property); }

ThemeSavedDataManager::CatalogueLoader& Loader() {
  // A function-local static is constructed on first use, so the loader can be installed or queried
  // even during static initialisation elsewhere.
  static ThemeSavedDataManager::CatalogueLoader loader;
  return loader;
}

void LogNoRecord(ItemType type, int number, std::string_view what) {
  engine::Log::Warning("[ThemeSavedDataManager] " + ItemTypeName(type) + " theme " + std::to_string(number) + " " +
                       std::string(what) + " has no catalogue record; theme 1 is selected and stored instead");
}

// The stored selection of a category. A number without a catalogue record reads as 1 and is
// stored as 1, so that every reader gets a theme that has a look.
int ReadSelected(ItemType type, std::string_view property) {
  const std::string key = Key(property);
  const int stored = PrefManager::GetInt(key, 1);
  // With records 1 to 5 and a stored 9, this test fails, 1 is stored and returned, and the next
  // read passes without another warning.
  if (ThemeSavedDataManager::HasCatalogueRecord(type, stored)) return stored;
  LogNoRecord(type, stored, "(stored)");
  PrefManager::SetInt(key, 1);
  return 1;
}
}  // namespace

bool ThemeSavedDataManager::HasCatalogueRecord(ItemType itemType, int index) {
  // Theme 1 is accepted before the loader is consulted, which makes it a fallback that cannot
  // itself be rejected. Other numbers load the category's records again on each call.
  if (index == 1 || !Loader()) return true;
  const std::vector<ShopItemData> records = Loader()(itemType);
  if (records.empty()) return true;  // no catalogue known: nothing to check against
  return std::any_of(records.begin(), records.end(), [index](const ShopItemData& record) {
    return record.index == index;
  });
}

int ThemeSavedDataManager::CarThemeNumber() { return ReadSelected(ItemType::Car, "CarThemeNumber"); }
void ThemeSavedDataManager::SetCarThemeNumber(int value) { PrefManager::SetInt(Key("CarThemeNumber"), value); }
int ThemeSavedDataManager::EnvironmentThemeNumber() {
  return ReadSelected(ItemType::Environment, "EnvironmentThemeNumber");
}
void ThemeSavedDataManager::SetEnvironmentThemeNumber(int value) {
  PrefManager::SetInt(Key("EnvironmentThemeNumber"), value);
}
int ThemeSavedDataManager::RoadThemeNumber() { return ReadSelected(ItemType::Road, "RoadThemeNumber"); }
void ThemeSavedDataManager::SetRoadThemeNumber(int value) { PrefManager::SetInt(Key("RoadThemeNumber"), value); }
int ThemeSavedDataManager::TrailThemeNumber() { return ReadSelected(ItemType::Trail, "TrailThemeNumber"); }
void ThemeSavedDataManager::SetTrailThemeNumber(int value) { PrefManager::SetInt(Key("TrailThemeNumber"), value); }
int ThemeSavedDataManager::CharecterThemeNumber() { return ReadSelected(ItemType::Charecter, "CharecterThemeNumber"); }
void ThemeSavedDataManager::SetCharecterThemeNumber(int value) {
  PrefManager::SetInt(Key("CharecterThemeNumber"), value);
}

std::string ThemeSavedDataManager::GetKeyName(ItemType itemType) { return ItemTypeName(itemType) + "UnlockedData"; }

std::vector<int> ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(ItemType itemType) {
  const std::string key = GetKeyName(itemType);
  // An absent key means that nothing beyond theme 1 was unlocked yet, so it gives [1] without the
  // warning that an unreadable text causes.
  if (!PrefManager::HasKey(key)) return {1};
  std::string error;
  if (auto list = engine::json::ParseIntList(PrefManager::GetString(key, ""), &error)) return *list;
  engine::Log::Warning("[ThemeSavedDataManager] Stored \"" + key +
                       "\" is not a JSON array of theme numbers; read as [1]: " + error);
  return {1};
}

bool ThemeSavedDataManager::Is_Theme_Locked(ItemType itemType, int index) {
  // Theme 1 counts as owned even if the stored list does not contain it.
  if (index == 1) return false;
  const std::vector<int> owned = Get_Unlocked_List_For_Current_Category(itemType);
  return std::find(owned.begin(), owned.end(), index) == owned.end();
}

void ThemeSavedDataManager::Add_In_UnlockedData(const ShopItemData& item, int index) {
  std::vector<int> owned = Get_Unlocked_List_For_Current_Category(item.itemType);
  // The whole list is read, extended and written back: [1,3] with index 5 becomes [1,3,5]. After
  // an unreadable text the starting point is [1], so this write replaces that text.
  owned.push_back(index);
  PrefManager::SetString(GetKeyName(item.itemType), engine::json::IntListToText(owned));
  // Once a theme is owned, a rental of the same number has no further use; a rental of a different
  // number is left in place.
  if (item.itemType == ItemType::Car && CarSceneRentRewardData::RentCarItemInGame().Index == index)
    CarSceneRentRewardData::RemoveRentItem(ItemType::Car);
  else if (item.itemType == ItemType::Environment && CarSceneRentRewardData::RentSceneItemInGame().Index == index)
    CarSceneRentRewardData::RemoveRentItem(ItemType::Environment);
}

void ThemeSavedDataManager::Set_CategoryThemeNumber(const ShopItemData& item, int index) {
  // Each case returns, so the throw below is reached only by a value outside the five categories.
  // Nothing is stored in that case.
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
  // A migrated theme is selected and owned; one without a catalogue record becomes theme 1.
  for (const auto& [type, number] : {std::pair{ItemType::Car, data.CarThemeNumber},
                                     std::pair{ItemType::Environment, data.EnvironmentThemeNumber}}) {
    // Only itemType is filled in, since that is the only field the two calls below read.
    ShopItemData item;
    item.itemType = type;
    int selected = number;
    // Checked before storing, so that the selection and the owned list receive the same number.
    if (!HasCatalogueRecord(type, selected)) {
      LogNoRecord(type, selected, "(migrated)");
      selected = 1;
    }
    Set_CategoryThemeNumber(item, selected);
    // The append has no duplicate test, so this guard keeps an owned number from being listed
    // twice. A migrated car theme 4 turns [1] into [1,4], while theme 1 is never locked and writes
    // no list.
    if (Is_Theme_Locked(type, selected)) Add_In_UnlockedData(item, selected);
  }
}

std::string ThemeSavedDataManager::CataloguePath(ItemType itemType) {
  return ThemeCataloguePath(itemType);
}

void ThemeSavedDataManager::SetCatalogueLoader(CatalogueLoader loader) { Loader() = std::move(loader); }

bool ThemeSavedDataManager::IsAllItemUnlocked(ItemType itemType, const std::vector<ShopItemData>& items) {
  // Compares counts, not numbers, so the answer relies on the owned list naming each catalogue
  // theme once: [1,2,3] matches a catalogue of three records.
  return Get_Unlocked_List_For_Current_Category(itemType).size() == items.size();
}

bool ThemeSavedDataManager::IsAllItemUnlocked(ItemType itemType) {
  const std::vector<ShopItemData> items = Loader() ? Loader()(itemType) : std::vector<ShopItemData>{};
  return IsAllItemUnlocked(itemType, items);
}
