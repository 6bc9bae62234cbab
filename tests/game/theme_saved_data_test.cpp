/*
 * Checks how selected and owned shop themes are stored, corrected against the catalogue and
 * migrated from old game data. Each category has a number key for the selected theme and a list
 * key for the owned ones; theme 1 is selected and owned when neither exists. The catalogue comes
 * from a loader set on the class itself, so it outlives a single call and has to be cleared after
 * each test. Without a loader or records, no number is judged invalid. The helpers Item and
 * Selected let one loop run the same checks over the categories.
 */
#include <gtest/gtest.h>

#include <set>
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

ShopItemData Item(ItemType type) {
  ShopItemData item;
  item.itemType = type;
  return item;
}

// Goes through the public getters and not the store, because a getter may also correct the stored
// number. A category outside the five gives -1.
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
  // Loaders in these tests can capture locals by reference, so the loader must not stay set once a
  // test is over.
  void TearDown() override {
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
    EXPECT_EQ(Themes::GetKeyName(c.type), std::string(c.name) + "UnlockedData");
    EXPECT_EQ(Themes::CataloguePath(c.type), std::string("ShopTheme/") + c.name + "ThemeShopItem");
  }
}

// Defaults are worked out on reading and not stored: after all these reads the write count is
// still 0. Index 0 and 999 count as locked, not as errors.
TEST_F(ThemeSavedDataTest, FreshStoreSelectsAndOwnsThemeOneOnly) {
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    EXPECT_EQ(Selected(type), 1);
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(type), std::vector<int>{1});
    EXPECT_FALSE(Themes::Is_Theme_Locked(type, 1));
    for (int index : {0, 2, 3, 999}) EXPECT_TRUE(Themes::Is_Theme_Locked(type, index));
  }
  EXPECT_EQ(store().writes, 0);
}

// The list is not sorted: buying 3 and then 2 gives [1,3,2]. Theme 1 is written along with the
// first purchase, although it had no stored entry before.
TEST_F(ThemeSavedDataTest, BuyingAppendsInOrderOfAcquisition) {
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    Themes::Add_In_UnlockedData(Item(type), 3);
    EXPECT_EQ(store().GetString(Themes::GetKeyName(type), ""), "[1,3]");
    EXPECT_FALSE(Themes::Is_Theme_Locked(type, 3));
    EXPECT_TRUE(Themes::Is_Theme_Locked(type, 2));
    Themes::Add_In_UnlockedData(Item(type), 2);
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(type), (std::vector<int>{1, 3, 2}));
  }
}

TEST_F(ThemeSavedDataTest, OwnedListIsAFreshCopy) {
  std::vector<int> owned = Themes::Get_Unlocked_List_For_Current_Category(ItemType::Road);
  owned.push_back(4);
  EXPECT_TRUE(Themes::Is_Theme_Locked(ItemType::Road, 4));
  EXPECT_EQ(store().writes, 0);
}

// The number goes up from 2 with each category, so a value stored under or read from the wrong
// category would show.
TEST_F(ThemeSavedDataTest, SelectingStoresTheCategorysNumber) {
  int number = 2;
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    store().ForgetWrites();
    Themes::Set_CategoryThemeNumber(Item(type), number);
    EXPECT_EQ(store().writtenKeys, std::set<std::string>{"ThemeSavedDataManager_" + ItemTypeName(type) + "ThemeNumber"});
    EXPECT_EQ(Selected(type), number);
    ++number;
  }
}

// 5 is one past the last category and -1 one before the first. The exception has to come before
// any write, which the final count confirms.
TEST_F(ThemeSavedDataTest, CategoryOutsideTheFiveIsOutOfRangeAndStoresNothing) {
  const ShopItemData bad = Item(static_cast<ItemType>(5));
  EXPECT_THROW(Themes::Set_CategoryThemeNumber(bad, 2), std::out_of_range);
  EXPECT_THROW(Themes::Add_In_UnlockedData(bad, 2), std::out_of_range);
  EXPECT_THROW(Themes::GetKeyName(bad.itemType), std::out_of_range);
  EXPECT_THROW(ItemTypeName(static_cast<ItemType>(-1)), std::out_of_range);
  EXPECT_EQ(store().writes, 0);
}

// A rent is cleared only when both category and index match. Buying car 5 leaves the rent of car 4
// alone, and buying car 4 leaves the rent of environment 4 active.
TEST_F(ThemeSavedDataTest, BuyingTheRentedCarOrEnvironmentClearsItsRent) {
  const char* carKey = "CarSceneRentRewardData_RentCarItemInGame";
  const char* sceneKey = "CarSceneRentRewardData_RentSceneItemInGame";
  Rent::AddRentItem(ItemType::Car, 4, now_);
  Rent::AddRentItem(ItemType::Environment, 4, now_);
  const std::string rentedCar = store().GetString(carKey, "");

  Themes::Add_In_UnlockedData(Item(ItemType::Car), 5);
  EXPECT_EQ(store().GetString(carKey, ""), rentedCar);
  Themes::Add_In_UnlockedData(Item(ItemType::Car), 4);
  // Clearing keeps the key and stores an empty record, with Index 999 and no date.
  EXPECT_EQ(store().GetString(carKey, ""), R"({"ItemType":0,"Index":999,"DateTime":""})");
  EXPECT_TRUE(Rent::ItemIsActivatedFor24Hour(ItemType::Environment, 4));

  Themes::Add_In_UnlockedData(Item(ItemType::Environment), 4);
  EXPECT_EQ(store().GetString(sceneKey, ""), R"({"ItemType":1,"Index":999,"DateTime":""})");
}

// The bought index 4 equals both rented ones on purpose, so only the category can keep the rents
// from being cleared.
TEST_F(ThemeSavedDataTest, OtherCategoriesNeverTouchTheRents) {
  Rent::AddRentItem(ItemType::Car, 4, now_);
  Rent::AddRentItem(ItemType::Environment, 4, now_);
  for (ItemType type : {ItemType::Road, ItemType::Trail, ItemType::Charecter}) {
    store().ForgetWrites();
    Themes::Add_In_UnlockedData(Item(type), 4);
    EXPECT_EQ(store().writtenKeys, std::set<std::string>{Themes::GetKeyName(type)});
  }
}

// One bad element spoils the whole list: from [1,"2"] not even a 2 is rescued. An empty string
// under an existing key also counts as damaged and is logged.
TEST_F(ThemeSavedDataTest, DamagedOwnedListReadsAsThemeOneAndIsLogged) {
  for (const char* text : {"", "oops", "{}", "3", "[1,\"2\"]", "[1.5]", "[1,null]", "[[2]]"}) {
    SCOPED_TRACE(text);
    engine::Log::Clear();
    store().SetString("TrailUnlockedData", text);
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(ItemType::Trail), std::vector<int>{1});
    EXPECT_TRUE(engine::Log::ContainsSubstring("\"TrailUnlockedData\""));
    EXPECT_FALSE(Themes::Is_Theme_Locked(ItemType::Trail, 1));
    EXPECT_TRUE(Themes::Is_Theme_Locked(ItemType::Trail, 2));
  }
  // Buying over a damaged list starts it afresh.
  Themes::Add_In_UnlockedData(Item(ItemType::Trail), 2);
  EXPECT_EQ(store().GetString("TrailUnlockedData", ""), "[1,2]");
}

// The comparison is by count, not by index. Road owns 1 and 2, so a catalogue of two records is
// complete and one of three is not.
TEST_F(ThemeSavedDataTest, AllItemsUnlockedWhenOwnedCountMatchesTheCatalogue) {
  Themes::Add_In_UnlockedData(Item(ItemType::Road), 2);
  const std::vector<ShopItemData> two(2, Item(ItemType::Road));
  const std::vector<ShopItemData> three(3, Item(ItemType::Road));
  EXPECT_TRUE(Themes::IsAllItemUnlocked(ItemType::Road, two));
  EXPECT_FALSE(Themes::IsAllItemUnlocked(ItemType::Road, three));

  // An empty catalogue never counts as fully unlocked.
  EXPECT_FALSE(Themes::IsAllItemUnlocked(ItemType::Road));  // no loader: empty catalogue
  std::vector<ItemType> asked;
  Themes::SetCatalogueLoader([&](ItemType type) {
    asked.push_back(type);
    return type == ItemType::Road ? two : three;
  });
  EXPECT_TRUE(Themes::IsAllItemUnlocked(ItemType::Road));
  EXPECT_FALSE(Themes::IsAllItemUnlocked(ItemType::Car));
  // Each query asks the loader once, for its own category.
  EXPECT_EQ(asked, (std::vector<ItemType>{ItemType::Road, ItemType::Car}));
}

// A catalogue of themes 1 to 4 in every category.
void InstallFourThemes() {
  Themes::SetCatalogueLoader([](ItemType type) {
    std::vector<ShopItemData> records;
    for (int index = 1; index <= 4; ++index) {
      ShopItemData record = Item(type);
      record.index = index;
      records.push_back(record);
    }
    return records;
  });
}

// 0 and 5 lie directly outside the catalogue's 1 to 4, with 9 and -2 further out. The read returns
// 1 and writes exactly that one key.
TEST_F(ThemeSavedDataTest, StoredNumberWithoutCatalogueRecordReadsAsOneAndIsStoredCorrected) {
  InstallFourThemes();
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    const std::string key = "ThemeSavedDataManager_" + ItemTypeName(type) + "ThemeNumber";
    for (int number : {9, 0, -2, 5}) {
      engine::Log::Clear();
      store().SetInt(key, number);
      // Drops the seeding write, so that only the correction is left to compare.
      store().ForgetWrites();
      EXPECT_EQ(Selected(type), 1) << number;
      EXPECT_EQ(store().GetInt(key, -1), 1);
      EXPECT_EQ(store().writtenKeys, std::set<std::string>{key});
      EXPECT_TRUE(engine::Log::ContainsSubstring(ItemTypeName(type) + " theme " + std::to_string(number) +
                                                 " (stored) has no catalogue record"));
    }
    store().SetInt(key, 4);
    store().ForgetWrites();
    EXPECT_EQ(Selected(type), 4);
    EXPECT_EQ(store().writes, 0) << "a number with a record is read as stored";
  }
}

// A catalogue that is missing or empty says nothing about a number, so 9 is kept and even counts
// as having a record. Otherwise a failed load would reset the player's choice.
TEST_F(ThemeSavedDataTest, WithoutAKnownCatalogueEveryNumberIsKept) {
  store().SetInt("ThemeSavedDataManager_CarThemeNumber", 9);
  EXPECT_EQ(Themes::CarThemeNumber(), 9) << "no loader";
  Themes::SetCatalogueLoader([](ItemType) { return std::vector<ShopItemData>{}; });
  EXPECT_EQ(Themes::CarThemeNumber(), 9) << "no records";
  EXPECT_TRUE(Themes::HasCatalogueRecord(ItemType::Car, 9));
  InstallFourThemes();
  EXPECT_TRUE(Themes::HasCatalogueRecord(ItemType::Car, 1));
  EXPECT_TRUE(Themes::HasCatalogueRecord(ItemType::Car, 4));
  EXPECT_FALSE(Themes::HasCatalogueRecord(ItemType::Car, 9));
}

// In the second row car 9 has no record, so theme 1 is selected and no list is stored, while
// environment 4 is selected and owned as [1,4]. In the third row environment 0 ends as theme 1 in
// the same way.
TEST_F(ThemeSavedDataTest, MigratedThemesAreSelectedAndOwnedAndOnesWithoutRecordBecomeThemeOne) {
  InstallFourThemes();
  const struct {
    int car;
    int environment;
    int selectedCar;
    int selectedEnvironment;
    const char* carsOwned;  // stored text, "" for no key
    const char* environmentsOwned;
  } cases[] = {
      {3, 2, 3, 2, "[1,3]", "[1,2]"},
      {9, 4, 1, 4, "", "[1,4]"},
      {1, 0, 1, 1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "car " << c.car << ", environment " << c.environment);
    // Gives each row a fresh store and an empty log; without that, the message from the row with
    // car 9 would also be found in the next one. The loader is installed again because TearDown
    // clears it.
    SetUp();
    InstallFourThemes();
    GameData data;
    data.CarThemeNumber = c.car;
    data.EnvironmentThemeNumber = c.environment;
    Themes::SetOldData(data);
    EXPECT_EQ(Themes::CarThemeNumber(), c.selectedCar);
    EXPECT_EQ(Themes::EnvironmentThemeNumber(), c.selectedEnvironment);
    // The default "" stands for a missing key, which is how the rows express that nothing was
    // stored.
    EXPECT_EQ(store().GetString("CarUnlockedData", ""), c.carsOwned);
    EXPECT_EQ(store().GetString("EnvironmentUnlockedData", ""), c.environmentsOwned);
    EXPECT_EQ(engine::Log::ContainsSubstring("Car theme 9 (migrated) has no catalogue record"), c.car == 9);

    // Migrating an owned theme again adds no duplicate.
    Themes::SetOldData(data);
    EXPECT_EQ(store().GetString("CarUnlockedData", ""), c.carsOwned);
    TearDown();
  }
}

}  // namespace
