#pragma once
// Selected and owned themes of the five categories, kept in preferences. Theme 1 of every
// category is always owned.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/shop_item_data.h"
#include "game/state/legacy_records.h"

class ThemeSavedDataManager {
 public:
  ThemeSavedDataManager() = delete;

  using ItemType = ShopItemData::ItemType;

  // --- Selected theme numbers (keys "ThemeSavedDataManager_<Property>"; default 1)
  // A stored number without a catalogue record reads as 1 and is stored as 1 (logged).
  static int CarThemeNumber();
  static void SetCarThemeNumber(int value);
  static int EnvironmentThemeNumber();  // also the Scene number to load
  static void SetEnvironmentThemeNumber(int value);
  static int RoadThemeNumber();
  static void SetRoadThemeNumber(int value);
  static int TrailThemeNumber();
  static void SetTrailThemeNumber(int value);
  static int CharecterThemeNumber();
  static void SetCharecterThemeNumber(int value);

  // --- Owned theme numbers: a JSON array of ints under "<Category>UnlockedData"
  // The key of a category's owned list; throws std::out_of_range outside the five.
  static std::string GetKeyName(ItemType itemType);
  // The owned list in order of acquisition, a fresh copy. Without a key, or with a text that
  // is not a JSON array of ints (logged), [1].
  static std::vector<int> Get_Unlocked_List_For_Current_Category(ItemType itemType);
  // False for 1; true when the category has no (readable) owned list; otherwise whether the
  // list lacks index.
  static bool Is_Theme_Locked(ItemType itemType, int index);
  // Appends index to the owned list of the item's category (no duplicate test) and stores it;
  // for Car and Environment clears the rent record when it rents that number.
  // Throws std::out_of_range outside the five categories, before anything is stored.
  static void Add_In_UnlockedData(const ShopItemData& item, int index);
  // Selects index in the item's category; throws std::out_of_range outside the five.
  static void Set_CategoryThemeNumber(const ShopItemData& item, int index);
  // Legacy migration: the record's car and environment theme numbers become the selection
  // and are owned; a number without a catalogue record becomes theme 1 (logged).
  static void SetOldData(const GameData& data);

  // --- Whether every catalogue theme of a category is owned
  // The resource path of a category's catalogue: "ShopTheme/<Category>ThemeShopItem".
  static std::string CataloguePath(ItemType itemType);
  // Loads the catalogue records of a category.
  using CatalogueLoader = std::function<std::vector<ShopItemData>(ItemType)>;
  // Installs the loader that IsAllItemUnlocked uses without a list; empty uninstalls it.
  static void SetCatalogueLoader(CatalogueLoader loader);
  // True when the owned list has as many entries as the catalogue has records.
  static bool IsAllItemUnlocked(ItemType itemType, const std::vector<ShopItemData>& items);
  // The same with the records of the installed loader; with no loader the catalogue counts as
  // empty, so the answer is false.
  static bool IsAllItemUnlocked(ItemType itemType);
  // Whether the installed loader's catalogue of the category has a record numbered index.
  // Theme 1 always has; so has every number while no catalogue is known (no loader, no records).
  static bool HasCatalogueRecord(ItemType itemType, int index);
};
