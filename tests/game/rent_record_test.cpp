/*
 * Checks the one-day rentals of cars and scenes, each kept as a JSON record under its own key in
 * the preference store. Tests add a rent, move the test clock or overwrite the stored text, then
 * ask whether an item is active. Index 999 marks a record without a rent. Text that cannot be read
 * counts as no rent and leaves a log entry naming its key.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/stored_date.h"
#include "tests/game/state_test_fixture.h"

namespace {
using namespace std::chrono_literals;
using state_test::StateTest;
using Rent = CarSceneRentRewardData;
using ItemType = ShopItemData::ItemType;

constexpr const char* kCarKey = "CarSceneRentRewardData_RentCarItemInGame";
constexpr const char* kSceneKey = "CarSceneRentRewardData_RentSceneItemInGame";

class RentRecordTest : public StateTest {};

TEST_F(RentRecordTest, NoStoredRecordRentsNothing) {
  for (ItemType type : kAllItemTypes)
    for (int index : {1, 2, 3, 999}) EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(type, index));
  // Asking about rents must not create default records, so the write count stays at zero.
  EXPECT_EQ(store().writes, 0);
}

TEST_F(RentRecordTest, AddRentItemStoresAnIsoUtcDateAndTheLastRent) {
  // The date is stored in whole seconds, so the extra 250 ms vanish from the expected text.
  Rent::AddRentItem(ItemType::Car, 4, now_ + 250ms);
  EXPECT_EQ(store().GetString(kCarKey, ""), R"({"ItemType":0,"Index":4,"DateTime":"2024-03-05T10:20:30Z"})");
  EXPECT_EQ(Rent::LastRentCar(), 4);
  EXPECT_EQ(Rent::GetLastRentItem(ItemType::Car), 4);

  Rent::AddRentItem(ItemType::Environment, 2, now_);
  EXPECT_EQ(store().GetString(kSceneKey, ""), R"({"ItemType":1,"Index":2,"DateTime":"2024-03-05T10:20:30Z"})");
  EXPECT_EQ(Rent::GetLastRentItem(ItemType::Environment), 2);
  // Renting a scene leaves the last rented car untouched; the two are remembered separately.
  EXPECT_EQ(Rent::LastRentCar(), 4);
}

TEST_F(RentRecordTest, RentLastsLessThan24Hours) {
  Rent::AddRentItem(ItemType::Car, 3, now_);
  Rent::AddRentItem(ItemType::Environment, 2, now_);
  const auto start = now_;
  // The limit is exclusive: one millisecond before 24 hours the rent is active, at exactly 24
  // hours it is over.
  const struct {
    std::chrono::system_clock::duration after;
    bool active;
  } cases[] = {{0s, true}, {1h, true}, {23h + 59min + 59s, true}, {24h - 1ms, true},
               {24h, false}, {24h + 1s, false}, {72h, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::chrono::duration_cast<std::chrono::milliseconds>(c.after).count());
    SetNow(start + c.after);
    EXPECT_EQ(Rent::ItemIsActivatedFor24Hour(ItemType::Car, 3), c.active);
    EXPECT_EQ(Rent::ItemIsActivatedFor24Hour(ItemType::Environment, 2), c.active);
    EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(ItemType::Car, 2));
    EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(ItemType::Environment, 3));
    // Types that cannot be rented answer false here, although adding or removing a rent for them
    // throws.
    for (ItemType other : {ItemType::Road, ItemType::Trail, ItemType::Charecter})
      EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(other, 3));
  }
}

TEST_F(RentRecordTest, IndexNineHundredNinetyNineIsNeverARent) {
  // The stored date is fresh, so only the reserved index can make the answer false.
  Rent::AddRentItem(ItemType::Car, Rent::kNoRent, now_);
  EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(ItemType::Car, Rent::kNoRent));
}

TEST_F(RentRecordTest, RemoveRentItemStoresTheEmptyRecord) {
  Rent::AddRentItem(ItemType::Car, 3, now_);
  Rent::RemoveRentItem(ItemType::Car);
  EXPECT_EQ(store().GetString(kCarKey, ""), R"({"ItemType":0,"Index":999,"DateTime":""})");
  EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(ItemType::Car, 3));
  // Works without an earlier rent too: the empty record is written with the scene's own item type,
  // 1.
  Rent::RemoveRentItem(ItemType::Environment);
  EXPECT_EQ(store().GetString(kSceneKey, ""), R"({"ItemType":1,"Index":999,"DateTime":""})");
}

TEST_F(RentRecordTest, LastOpenDateIsTheRentStartOrTwoDaysAgo) {
  // With no record the answer lies 48 hours back, beyond the 24-hour limit, so it reads as a rent
  // long over.
  EXPECT_EQ(Rent::GetLastOpenDate(ItemType::Car), now_ - 48h);
  // The 400 ms are lost when the date is stored, so the value read back is exactly five hours ago.
  Rent::AddRentItem(ItemType::Car, 3, now_ - 5h + 400ms);
  EXPECT_EQ(Rent::GetLastOpenDate(ItemType::Car), now_ - 5h);
}

TEST_F(RentRecordTest, RentOperationsTakeCarOrEnvironmentOnly) {
  // The cast value 7 matches no enumerator and covers numbers outside the known types.
  for (ItemType type : {ItemType::Road, ItemType::Trail, ItemType::Charecter, static_cast<ItemType>(7)}) {
    EXPECT_THROW(Rent::RemoveRentItem(type), std::out_of_range);
    EXPECT_THROW(Rent::AddRentItem(type, 2, now_), std::out_of_range);
    EXPECT_THROW(Rent::GetLastOpenDate(type), std::out_of_range);
    EXPECT_THROW(Rent::GetLastRentItem(type), std::out_of_range);
  }
  // Here only the unknown type throws; Road, Trail and Charecter give false, as the 24-hour test
  // shows.
  EXPECT_THROW(Rent::ItemIsActivatedFor24Hour(static_cast<ItemType>(7), 2), std::out_of_range);
  // The failing calls must throw before anything reaches the store.
  EXPECT_EQ(store().writes, 0);
}

TEST_F(RentRecordTest, RewardItemTypeNumberCyclesOneTwo) {
  // From the starting state the first step gives 2, and the second wraps back to 1.
  Rent::IncreaseCarSceneThemeRewardItemNumber();
  EXPECT_EQ(Rent::CarSceneThemeRewardItemTypeNumber(), 2);
  Rent::IncreaseCarSceneThemeRewardItemNumber();
  EXPECT_EQ(Rent::CarSceneThemeRewardItemTypeNumber(), 1);
}

// --- Damaged texts read as absent and are logged

TEST_F(RentRecordTest, DatesInAnyOtherFormatReadAsNoRentAndAreLogged) {
  // A single form is accepted, with 'T' and a closing 'Z'. "+00:00" names the same instant and is
  // still refused; 2024-02-30 has the right shape but is no calendar day.
  for (const char* date : {"3/5/2024 10:20:30 AM", "05.03.2024 10:20:30", "2024-03-05 10:20:30", "2024-03-05T10:20:30",
                           "2024-03-05T10:20:30+00:00", "2024-02-30T10:00:00Z", ""}) {
    SCOPED_TRACE(date);
    // Clearing the log for each case makes every date produce its own entry.
    engine::Log::Clear();
    store().SetString(kCarKey, std::string(R"({"ItemType":0,"Index":3,"DateTime":")") + date + "\"}");
    EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(ItemType::Car, 3));
    EXPECT_TRUE(engine::Log::ContainsSubstring(std::string("\"") + kCarKey + "\""));
    EXPECT_EQ(Rent::GetLastOpenDate(ItemType::Car), now_ - 48h);
  }
}

TEST_F(RentRecordTest, DamagedRecordsReadAsTheEmptyRecordAndAreLogged) {
  // The cases run from text that is no JSON object to objects with one bad member: an index given
  // as a string, an unknown item type 9 and a date given as a number. One bad member discards the
  // whole record.
  for (const char* text : {"", "{oops", "[]", "null", R"({"ItemType":0,"Index":"3","DateTime":""})",
                           R"({"ItemType":9,"Index":3,"DateTime":"2024-03-05T10:20:30Z"})",
                           R"({"ItemType":0,"Index":3,"DateTime":5})"}) {
    SCOPED_TRACE(text);
    engine::Log::Clear();
    store().SetString(kSceneKey, text);
    const Rent::RentItemClass rent = Rent::RentSceneItemInGame();
    // The fallback takes its type from the key being read, so a damaged scene record becomes an
    // Environment record and not the zero value, Car.
    EXPECT_EQ(rent.ItemType, ItemType::Environment);
    EXPECT_EQ(rent.Index, Rent::kNoRent);
    EXPECT_EQ(rent.DateTime, "");
    EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(ItemType::Environment, 3));
    EXPECT_TRUE(engine::Log::ContainsSubstring(std::string("\"") + kSceneKey + "\""));
  }
}

TEST_F(RentRecordTest, RecordWithMissingMembersKeepsNoRentDefaults) {
  // Unlike a member of the wrong type, an absent one is filled in. The missing index becomes 999,
  // so even this valid date activates nothing.
  store().SetString(kCarKey, R"({"DateTime":"2024-03-05T10:20:30Z"})");
  EXPECT_EQ(Rent::RentCarItemInGame().Index, Rent::kNoRent);
  EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(ItemType::Car, Rent::kNoRent));
}

}  // namespace
