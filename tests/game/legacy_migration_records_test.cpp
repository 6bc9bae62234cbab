/*
 * Checks how progress saved in the legacy JSON records is written, read back and carried over into
 * the current managers. The parsers return an optional: text that is not a whole JSON object gives
 * no record, while a single unreadable member falls back to its default and is named in the log.
 * Parsing writes nothing to the store; that happens in SetOldData, which saves a parsed record
 * through its manager. The challenge manager also reads a static copy of the record, so tests that
 * touch it share state across the process.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/comman_data_manager.h"
#include "game/state/legacy_records.h"
#include "game/state/theme_saved_data_manager.h"
#include "tests/game/state_test_fixture.h"

namespace {
using state_test::StateTest;

class LegacyRecordsTest : public StateTest {
 protected:
  void TearDown() override {
    // The static record outlives a test, so a counter left in it would reach the next test that
    // calls SetOldData.
    ChallengeDataManager::_challengeDataOldGameData = ChallengeDataNew{};
    StateTest::TearDown();
  }
};

TEST_F(LegacyRecordsTest, RecordsWriteTheirMembersInDeclarationOrder) {
  // Comparing the whole text pins member names and order together with the defaults; both theme
  // numbers start at 1, not 0.
  EXPECT_EQ(engine::json::ToText(GameData{}),
            R"({"Coin":0,"levelNumber":0,"MoreGamesAdShowCount":0,"CarThemeNumber":1,"EnvironmentThemeNumber":1})");
  ChallengeDataNew challenge;
  // The enum is written as its number, so PurchasedAndPlayed appears as 1.
  challenge.State = ButtonStateNew::PurchasedAndPlayed;
  EXPECT_EQ(engine::json::ToText(challenge),
            R"({"State":1,"CurrentChallengeNumber":1,"CurrentSceneNumber":1,"CityNameIndex":0,"IsAnimationPlayed":true})");
  EXPECT_EQ(engine::json::ToText(ChallengeDataOld{}), R"({"State":1,"IsGiantLevel":false,"Moves":0,"Time":0})");
  EXPECT_EQ(engine::json::ToText(CommanDataManager::NetworkData{}), R"({"vpn_key":"","add_open_ads":"","web_url":""})");
}

TEST_F(LegacyRecordsTest, GameDataMembersMatchWithoutRegardToCase) {
  // The unknown member Extra is passed over and does not spoil the record.
  auto data = ParseGameData(R"({"coin":5,"LEVELNUMBER":3,"moregamesadshowcount":2,"carthemenumber":4,)"
                            R"("environmentThemeNumber":2,"Extra":true})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Coin, 5);
  EXPECT_EQ(data->levelNumber, 3);
  EXPECT_EQ(data->MoreGamesAdShowCount, 2);
  EXPECT_EQ(data->CarThemeNumber, 4);
  EXPECT_EQ(data->EnvironmentThemeNumber, 2);
}

TEST_F(LegacyRecordsTest, GameDataWithoutEnvironmentSelectsEnvironmentOne) {
  // Storing 3 first proves that the 1 read at the end was written by SetOldData from the record's
  // default, not left over.
  ThemeSavedDataManager::SetEnvironmentThemeNumber(3);
  auto data = ParseGameData(R"({"CarThemeNumber":5})");
  ASSERT_TRUE(data);
  ThemeSavedDataManager::SetOldData(*data);
  EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 5);
  EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 1);
}

TEST_F(LegacyRecordsTest, ChallengeRecordMissingMembersKeepConstructorValues) {
  // The scene number 1 and the true flag come from the constructor. An empty object is still a
  // record, unlike empty text.
  auto data = ParseChallengeDataNew(R"({"state":1,"CURRENTCHALLENGENUMBER":6,"cityNameIndex":2})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->State, ButtonStateNew::PurchasedAndPlayed);
  EXPECT_EQ(data->CurrentChallengeNumber, 6);
  EXPECT_EQ(data->CurrentSceneNumber, 1);
  EXPECT_EQ(data->CityNameIndex, 2);
  EXPECT_TRUE(data->IsAnimationPlayed);
  EXPECT_TRUE(ParseChallengeDataNew("{}"));
}

TEST_F(LegacyRecordsTest, ChallengeMigrationStoresEveryCounter) {
  ChallengeDataNew data;
  data.State = ButtonStateNew::PurchasedAndPlayed;
  data.CurrentChallengeNumber = 9;
  data.CurrentSceneNumber = 3;
  data.CityNameIndex = 4;
  data.IsAnimationPlayed = false;
  // SetOldData takes the scene number from this static copy, so it must be filled as well as the
  // argument.
  ChallengeDataManager::_challengeDataOldGameData = data;
  ChallengeDataManager::SetOldData(data);
  EXPECT_EQ(store().GetInt("ChallengeDataManager_CurrentChallengeNumber", 0), 9);
  EXPECT_EQ(store().GetInt("ChallengeDataManager_CurrentSceneNumber", 0), 3);
  // The fallback 9 differs from the expected 0, so a key that was never written cannot pass for a
  // stored false.
  EXPECT_EQ(store().GetInt("ChallengeDataManager_IsAnimationPlayed", 9), 0);
  EXPECT_EQ(store().GetString("ChallengeDataManager_CurrentState", ""), "PurchasedAndPlayed");
  EXPECT_EQ(store().GetInt("ChallengeDataManager_CityNameIndex", 0), 4);
  // Five writes for the five keys above: none is written twice and no other key is touched.
  EXPECT_EQ(store().writes, 5);
}

TEST_F(LegacyRecordsTest, SceneNumberComesFromTheStaticRecord) {
  // The two sources disagree, 2 in the static record and 8 in the argument, and the static one
  // wins.
  ChallengeDataManager::_challengeDataOldGameData.CurrentSceneNumber = 2;
  ChallengeDataNew data;
  data.CurrentSceneNumber = 8;
  ChallengeDataManager::SetOldData(data);
  EXPECT_EQ(ChallengeDataManager::CurrentSceneNumber(), 2);
}

TEST_F(LegacyRecordsTest, DamagedLegacyTextsGiveNoRecordAndAreLoggedByKey) {
  // An array, null and a bare number are valid JSON but not objects; the last text lacks its
  // closing brace.
  for (const char* text : {"", "oops", "[]", "null", "3", R"({"CarThemeNumber":2)"}) {
    SCOPED_TRACE(text);
    // Without clearing, the line logged for the previous text would satisfy the check.
    engine::Log::Clear();
    EXPECT_FALSE(ParseGameData(text));
    EXPECT_TRUE(engine::Log::ContainsSubstring("\"GameData\" is not a readable legacy record"));
  }
  for (const char* text : {"", "{", "[1]", R"("Locked")"}) {
    SCOPED_TRACE(text);
    engine::Log::Clear();
    EXPECT_FALSE(ParseChallengeDataNew(text));
    EXPECT_TRUE(engine::Log::ContainsSubstring("\"_challengeDataOldGameData\" is not a readable legacy record"));
  }
  EXPECT_EQ(store().writes, 0);
}

TEST_F(LegacyRecordsTest, ABadMemberKeepsItsDefaultAndTheOthersAreRead) {
  // Values are not converted: the text "3", the fraction 1.5, null and true are each refused for
  // an integer member. In the first row the car therefore stays at 1 while the environment is
  // still read as 2.
  const struct {
    const char* text;
    const char* member;  // the one that does not read
    int car;
    int environment;
  } games[] = {
      {R"({"CarThemeNumber":"3","EnvironmentThemeNumber":2})", "CarThemeNumber", 1, 2},
      {R"({"Coin":1.5,"carThemeNumber":4,"environmentThemeNumber":3})", "Coin", 4, 3},
      {R"({"levelNumber":null,"CarThemeNumber":2})", "levelNumber", 2, 1},
      {R"({"CarThemeNumber":3,"EnvironmentThemeNumber":true})", "EnvironmentThemeNumber", 3, 1},
  };
  for (const auto& c : games) {
    SCOPED_TRACE(c.text);
    engine::Log::Clear();
    auto data = ParseGameData(c.text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->CarThemeNumber, c.car);
    EXPECT_EQ(data->EnvironmentThemeNumber, c.environment);
    EXPECT_TRUE(engine::Log::ContainsSubstring(std::string("Stored \"GameData\": member \"") + c.member + "\""));
  }

  // State accepts the numbers 0 and 1; 2, -1 and the name as text fall back to Locked. Where the
  // default equals what a lenient reader would give, as with IsAnimationPlayed 1, the log check
  // alone shows the refusal.
  const struct {
    const char* text;
    const char* member;
    ButtonStateNew state;
    int challenge;
    bool animationPlayed;
  } challenges[] = {
      {R"({"State":2,"CurrentChallengeNumber":6,"IsAnimationPlayed":false})", "State", ButtonStateNew::Locked, 6,
       false},
      {R"({"State":-1,"CurrentChallengeNumber":3})", "State", ButtonStateNew::Locked, 3, true},
      {R"({"State":"Locked","CurrentChallengeNumber":5})", "State", ButtonStateNew::Locked, 5, true},
      {R"({"State":1,"CurrentChallengeNumber":"six","IsAnimationPlayed":false})", "CurrentChallengeNumber",
       ButtonStateNew::PurchasedAndPlayed, 1, false},
      {R"({"State":1,"CurrentChallengeNumber":4,"IsAnimationPlayed":1})", "IsAnimationPlayed",
       ButtonStateNew::PurchasedAndPlayed, 4, true},
  };
  for (const auto& c : challenges) {
    SCOPED_TRACE(c.text);
    engine::Log::Clear();
    auto data = ParseChallengeDataNew(c.text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->State, c.state);
    EXPECT_EQ(data->CurrentChallengeNumber, c.challenge);
    EXPECT_EQ(data->IsAnimationPlayed, c.animationPlayed);
    EXPECT_TRUE(engine::Log::ContainsSubstring(std::string("Stored \"_challengeDataOldGameData\": member \"") +
                                               c.member + "\""));
  }
  EXPECT_EQ(store().writes, 0);
}

TEST_F(LegacyRecordsTest, ButtonStateNamesRoundTrip) {
  for (ButtonStateNew state : {ButtonStateNew::Locked, ButtonStateNew::PurchasedAndPlayed})
    EXPECT_EQ(ButtonStateNewFromName(ButtonStateNewName(state)), state);
  // State names must match in case, unlike member names. An unknown name gives an empty result,
  // but a number without a name throws.
  EXPECT_FALSE(ButtonStateNewFromName("locked"));
  EXPECT_THROW(ButtonStateNewName(static_cast<ButtonStateNew>(2)), std::out_of_range);
}

}  // namespace
