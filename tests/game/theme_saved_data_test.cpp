/*
 * Checks the selected theme number and the list of owned themes that are kept for each shop
 * category, mostly through the exact keys and text in the store. Buying adds to the owned list
 * and, for cars and environments, can end a running rent of the same item. Selecting only writes
 * the category's number. The catalogue loader is shared static state, so the fixture clears it
 * after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/theme_saved_data_manager.h"
#include "tests/game/state_test_fixture.h"

namespace {
using state_test::StateTest;
using Themes = ThemeSavedDataManager;
using Rent = CarSceneRentRewardData;
using ItemType = ShopItemData::ItemType;

// Sets the category alone; the theme index is passed to the manager separately, so the other
// fields can keep their defaults.
ShopItemData Item(ItemType type) {
  ShopItemData item;
  item.itemType = type;
  return item;
}

// Reads through the category's own getter, so a value stored by the generic setter is checked by a
// separate route.
int Selected(ItemType type) {
  switch (type) {
    case ItemType::Car: return Themes::CarThemeNumber();
    case ItemType::Environment: return Themes::EnvironmentThemeNumber();
    case ItemType::Road: return Themes::RoadThemeNumber();
    case ItemType::Trail: return Themes::TrailThemeNumber();
    case ItemType::Charecter: return Themes::CharecterThemeNumber();
  }
  return -1;
}

class ThemeSavedDataTest : public StateTest {
 protected:
  void TearDown() override {
    // A test's loader may capture its locals by reference, so it must not stay installed once the
    // test is over.
    Themes::SetCatalogueLoader({});
    StateTest::TearDown();
  }
};

TEST_F(ThemeSavedDataTest, CategoryNamesKeysAndCataloguePaths) {
  const struct {
    ItemType type;
    const char* name;
  } cases[] = {{ItemType::Car, "Car"},
               {ItemType::Environment, "Environment"},
               {ItemType::Road, "Road"},
               {ItemType::Trail, "Trail"},
               {ItemType::Charecter, "Charecter"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ItemTypeName(c.type), c.name);
    // The spelling Charecter is part of the stored key, as in CharecterUnlockedData; changing it
    // would lose touch with the lists already saved.
    EXPECT_EQ(Themes::GetKeyName(c.type), std::string(c.name) + "UnlockedData");
    EXPECT_EQ(Themes::CataloguePath(c.type), std::string("ShopTheme/") + c.name + "ThemeShopItem");
  }
}

TEST_F(ThemeSavedDataTest, FreshStoreSelectsAndOwnsThemeOneOnly) {
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    EXPECT_EQ(Selected(type), 1);
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(type), std::vector<int>{1});
    EXPECT_FALSE(Themes::Is_Theme_Locked(type, 1));
    for (int index : {0, 2, 3, 999}) EXPECT_TRUE(Themes::Is_Theme_Locked(type, index));
  }
  // Theme 1 is supplied when the list is read, not saved beforehand, so looking at a fresh store
  // must write nothing.
  EXPECT_EQ(store().writes, 0);
}

TEST_F(ThemeSavedDataTest, BuyingAppendsInOrderOfAcquisition) {
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    Themes::Add_In_UnlockedData(Item(type), 3);
    // Nothing was stored before this purchase, yet the text begins with 1: the implied first theme
    // is written out together with the new one.
    EXPECT_EQ(store().GetString(Themes::GetKeyName(type), ""), "[1,3]");
    EXPECT_FALSE(Themes::Is_Theme_Locked(type, 3));
    EXPECT_TRUE(Themes::Is_Theme_Locked(type, 2));
    Themes::Add_In_UnlockedData(Item(type), 2);
    // Theme 2 comes after 3 because it was bought later; the list is not sorted by number.
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(type), (std::vector<int>{1, 3, 2}));
  }
}

TEST_F(ThemeSavedDataTest, OwnedListIsAFreshCopy) {
  std::vector<int> owned = Themes::Get_Unlocked_List_For_Current_Category(ItemType::Road);
  // Changes only the caller's vector. Theme 4 stays locked, so ownership can change only through
  // the manager.
  owned.push_back(4);
  EXPECT_TRUE(Themes::Is_Theme_Locked(ItemType::Road, 4));
  EXPECT_EQ(store().writes, 0);
}

TEST_F(ThemeSavedDataTest, SelectingStoresTheCategorysNumber) {
  // Starts at 2 because 1 is the default, and rises with each category so that a number stored
  // under the wrong one shows up.
  int number = 2;
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    store().ForgetWrites();
    Themes::Set_CategoryThemeNumber(Item(type), number);
    // Exactly one key may change: selecting a theme must not touch the owned list or another
    // category.
    EXPECT_EQ(store().writtenKeys, std::set<std::string>{"ThemeSavedDataManager_" + ItemTypeName(type) + "ThemeNumber"});
    EXPECT_EQ(Selected(type), number);
    ++number;
  }
}

TEST_F(ThemeSavedDataTest, CategoryOutsideTheFiveIsOutOfRangeAndStoresNothing) {
  const ShopItemData bad = Item(static_cast<ItemType>(5));
  EXPECT_THROW(Themes::Set_CategoryThemeNumber(bad, 2), std::out_of_range);
  EXPECT_THROW(Themes::Add_In_UnlockedData(bad, 2), std::out_of_range);
  EXPECT_THROW(Themes::GetKeyName(bad.itemType), std::out_of_range);
  EXPECT_THROW(ItemTypeName(static_cast<ItemType>(-1)), std::out_of_range);
  // The exception has to come before any write, so a bad category leaves the store as it was.
  EXPECT_EQ(store().writes, 0);
}

TEST_F(ThemeSavedDataTest, BuyingTheRentedCarOrEnvironmentClearsItsRent) {
  const char* carKey = "CarSceneRentRewardData_RentCarItemInGame";
  const char* sceneKey = "CarSceneRentRewardData_RentSceneItemInGame";
  // Both categories rent the same index, 4, so the checks below can tell whether the category is
  // compared as well as the number.
  Rent::AddRentItem(ItemType::Car, 4, now_);
  Rent::AddRentItem(ItemType::Environment, 4, now_);
  const std::string rentedCar = store().GetString(carKey, "");

  Themes::Add_In_UnlockedData(Item(ItemType::Car), 5);
  // Car 5 is bought while car 4 is rented, so the rent must stay exactly as it was.
  EXPECT_EQ(store().GetString(carKey, ""), rentedCar);
  Themes::Add_In_UnlockedData(Item(ItemType::Car), 4);
  // Ending a rent does not delete the key: the record stays, with index 999 and no date, and keeps
  // its category number.
  EXPECT_EQ(store().GetString(carKey, ""), R"({"ItemType":0,"Index":999,"DateTime":""})");
  // The environment with the same index is still rented; only the car's record was reset.
  EXPECT_TRUE(Rent::ItemIsActivatedFor24Hour(ItemType::Environment, 4));

  Themes::Add_In_UnlockedData(Item(ItemType::Environment), 4);
  EXPECT_EQ(store().GetString(sceneKey, ""), R"({"ItemType":1,"Index":999,"DateTime":""})");
}

TEST_F(ThemeSavedDataTest, OtherCategoriesNeverTouchTheRents) {
  Rent::AddRentItem(ItemType::Car, 4, now_);
  Rent::AddRentItem(ItemType::Environment, 4, now_);
  for (ItemType type : {ItemType::Road, ItemType::Trail, ItemType::Charecter}) {
    // Forgets the rents set up above and the previous round's purchase, so the comparison sees
    // this purchase alone.
    store().ForgetWrites();
    Themes::Add_In_UnlockedData(Item(type), 4);
    EXPECT_EQ(store().writtenKeys, std::set<std::string>{Themes::GetKeyName(type)});
  }
}

TEST_F(ThemeSavedDataTest, DamagedOwnedListReadsAsThemeOneAndIsLogged) {
  // One bad element spoils the whole list: [1,"2"] reads as theme 1 only, and the fraction in
  // [1.5] is not rounded. Valid JSON that is not an array, such as {} or 3, is damaged too.
  for (const char* text : {"", "oops", "{}", "3", "[1,\"2\"]", "[1.5]", "[1,null]", "[[2]]"}) {
    SCOPED_TRACE(text);
    // Without this, a message from an earlier text could satisfy the log check.
    engine::Log::Clear();
    store().SetString("TrailUnlockedData", text);
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(ItemType::Trail), std::vector<int>{1});
    EXPECT_TRUE(engine::Log::ContainsSubstring("\"TrailUnlockedData\""));
    EXPECT_FALSE(Themes::Is_Theme_Locked(ItemType::Trail, 1));
    EXPECT_TRUE(Themes::Is_Theme_Locked(ItemType::Trail, 2));
  }
  // Buying over a damaged list starts it afresh.
  Themes::Add_In_UnlockedData(Item(ItemType::Trail), 2);
  // The store last held [[2]], so the 2 here comes from the purchase and not from the damaged
  // text.
  EXPECT_EQ(store().GetString("TrailUnlockedData", ""), "[1,2]");
}

TEST_F(ThemeSavedDataTest, AllItemsUnlockedWhenOwnedCountMatchesTheCatalogue) {
  Themes::Add_In_UnlockedData(Item(ItemType::Road), 2);
  // Only the number of entries matters here: the road list is 1 and 2, so it matches a catalogue
  // of two but not one of three, although the entries are all alike.
  const std::vector<ShopItemData> two(2, Item(ItemType::Road));
  const std::vector<ShopItemData> three(3, Item(ItemType::Road));
  EXPECT_TRUE(Themes::IsAllItemUnlocked(ItemType::Road, two));
  EXPECT_FALSE(Themes::IsAllItemUnlocked(ItemType::Road, three));

  // Two owned themes against a catalogue of none is no match, so a missing loader does not report
  // everything as unlocked.
  EXPECT_FALSE(Themes::IsAllItemUnlocked(ItemType::Road));  // no loader: empty catalogue
  std::vector<ItemType> asked;
  Themes::SetCatalogueLoader([&](ItemType type) {
    asked.push_back(type);
    return type == ItemType::Road ? two : three;
  });
  EXPECT_TRUE(Themes::IsAllItemUnlocked(ItemType::Road));
  EXPECT_FALSE(Themes::IsAllItemUnlocked(ItemType::Car));
  // Each query asks the loader once, and only for its own category; nothing is loaded for the
  // others.
  EXPECT_EQ(asked, (std::vector<ItemType>{ItemType::Road, ItemType::Car}));
}

}  // namespace
