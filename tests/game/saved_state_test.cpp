/*
 * Checks the values the game keeps between runs, such as coins, levels, challenges, themes and
 * language, against the raw store beneath them. Tables pair a store key with its default, getter
 * and setter, and the same loops run over each row, so a plain new property needs only a new row.
 * The fixture's store records which keys were written, which lets a test prove that a read saves
 * nothing and a write touches one key. Further tests cover rules beyond plain storage: limits on
 * arithmetic, repair of bad values and the resets made by the next challenge. The last group adds
 * a world with a coin label and follows a coin change to the screen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/screens/screen_hooks.h"
#include "game/screens/coin_anim_controller.h"
#include "game/screens/coin_panel_controller.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/comman_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/state/pref_manager.h"
#include "game/state/theme_saved_data_manager.h"
#include "tests/game/state_test_fixture.h"

namespace {
using state_test::StateTest;

// One saved integer property. The key is spelled out as text and not taken from the game's code,
// so renaming a key, which would orphan values already saved, fails a test.
struct IntCase {
  const char* key;
  int defaultValue;
  std::function<int()> get;
  std::function<void(int)> set;
  std::optional<int> negativeReadsAs = std::nullopt;  // a property that refuses negative values
};

// One saved switch. The store has no bool of its own here: the value lies under the key as the
// integer 1 or 0.
struct BoolCase {
  const char* key;
  bool defaultValue;
  std::function<bool()> get;
  std::function<void(bool)> set;
};

// One saved text property. A property that is an enum in the code can join the table too, by
// converting to and from its member name.
struct TextCase {
  const char* key;
  const char* defaultValue;
  std::function<std::string()> get;
  std::function<void(std::string_view)> set;
};

using CGD = CommonGameData;
using CDM = ChallengeDataManager;
using Rent = CarSceneRentRewardData;
using Themes = ThemeSavedDataManager;
using Comman = CommanDataManager;
using GDM = GeneralDataManager;

// Two rows share the key ChallengeDataManager_CurrentChallengeNumber, because the boss number and
// the current challenge number are one stored value reached through two classes. The language is
// cast to and from int so that the same loops can treat it as a number.
std::vector<IntCase> IntCases() {
  return {
      {"CommonGameData_Coin", 100, CGD::Coin, CGD::SetCoin},
      {"CommonGameData_LevelNumber", 0, CGD::LevelNumber, CGD::SetLevelNumber, 0},
      {"CommonGameData_CurrentCompletedLevel", 0, CGD::CurrentCompletedLevel, CGD::SetCurrentCompletedLevel},
      {"ChallengeDataManager_CurrentChallengeNumber", 1, CGD::BossChallengeNumber, CGD::SetBossChallengeNumber},
      {"ChallengeDataManager_CurrentChallengeNumber", 1, CDM::CurrentChallengeNumber, CDM::SetCurrentChallengeNumber},
      {"ChallengeDataManager_UnblockChallengeNumber", 1, CDM::UnblockChallengeNumber, CDM::SetUnblockChallengeNumber},
      {"ChallengeDataManager_CityNameIndex", 0, CDM::CityNameIndex, CDM::SetCityNameIndex},
      {"ChallengeDataManager_CurrentSceneNumber", 1, CDM::CurrentSceneNumber, CDM::SetCurrentSceneNumber},
      {"CarSceneRentRewardData_LastSelectedCar", 1, Rent::LastSelectedCar, Rent::SetLastSelectedCar},
      {"CarSceneRentRewardData_LastSelectedScene", 1, Rent::LastSelectedScene, Rent::SetLastSelectedScene},
      {"CarSceneRentRewardData_LastRentCar", 1, Rent::LastRentCar, Rent::SetLastRentCar},
      {"CarSceneRentRewardData_LastRentScene", 1, Rent::LastRentScene, Rent::SetLastRentScene},
      {"CarSceneRentRewardData_CarSceneThemeRewardItemTypeNumber", 1, Rent::CarSceneThemeRewardItemTypeNumber,
       Rent::SetCarSceneThemeRewardItemTypeNumber},
      {"SelectedLanguage", 0, [] { return static_cast<int>(GDM::SelectedLanguage()); },
       [](int v) { GDM::SetSelectedLanguage(static_cast<GDM::GameLanguage>(v)); }},
      {"ThemeSavedDataManager_CarThemeNumber", 1, Themes::CarThemeNumber, Themes::SetCarThemeNumber},
      {"ThemeSavedDataManager_EnvironmentThemeNumber", 1, Themes::EnvironmentThemeNumber,
       Themes::SetEnvironmentThemeNumber},
      {"ThemeSavedDataManager_RoadThemeNumber", 1, Themes::RoadThemeNumber, Themes::SetRoadThemeNumber},
      {"ThemeSavedDataManager_TrailThemeNumber", 1, Themes::TrailThemeNumber, Themes::SetTrailThemeNumber},
      {"ThemeSavedDataManager_CharecterThemeNumber", 1, Themes::CharecterThemeNumber, Themes::SetCharecterThemeNumber},
      {"CommanDataManager_BannerDecider", 0, Comman::BannerDecider, Comman::SetBannerDecider},
      {"CommanDataManager_InterstitialDecider", 0, Comman::InterstitialDecider, Comman::SetInterstitialDecider},
      {"CommanDataManager_RewardAdDecider", 0, Comman::RewardAdDecider, Comman::SetRewardAdDecider},
  };
}

// Takes the manager because one property is read and set through an instance. Its lambdas hold a
// reference, so the returned cases must not outlive the manager.
std::vector<BoolCase> BoolCases(GDM& manager) {
  return {
      {"IsHapticVibrationOn", true, CGD::IsHapticVibrationOn, CGD::SetIsHapticVibrationOn},
      {"ChallengeDataManager_IsAnimationPlayed", true, CDM::IsAnimationPlayed, CDM::SetIsAnimationPlayed},
      {"userGiveRating", false, GDM::userGiveRating, GDM::SetUserGiveRating},
      {"isUnlockCarTutorialShowed", false, [&manager] { return manager.isUnlockCarTutorialShowed(); },
       [&manager](bool v) { manager.SetIsUnlockCarTutorialShowed(v); }},
  };
}

// The last row's setter dereferences the result of the name lookup, so a test may only hand it the
// name of a real ButtonStateNew member. The other rows accept any text.
std::vector<TextCase> TextCases() {
  return {
      {"CommanDataManager_imageUrl", "", Comman::imageUrl, Comman::SetImageUrl},
      {"CommanDataManager_clickUrl", "", Comman::clickUrl, Comman::SetClickUrl},
      {"CommanDataManager_PrivacyPolicyLink", "", Comman::PrivacyPolicyLink, Comman::SetPrivacyPolicyLink},
      {"CommanDataManager_IronSourceKey", "", Comman::IronSourceKey, Comman::SetIronSourceKey},
      {"CommanDataManager_AdMobAppOpenKey", "", Comman::AdMobAppOpenKey, Comman::SetAdMobAppOpenKey},
      {"CommanDataManager_AdMobNativeAdId", "", Comman::AdMobNativeAdId, Comman::SetAdMobNativeAdId},
      {"CommanDataManager_AdMobBannerId", "", Comman::AdMobBannerId, Comman::SetAdMobBannerId},
      {"CommanDataManager_AdMobInterstitialId", "", Comman::AdMobInterstitialId, Comman::SetAdMobInterstitialId},
      {"CommanDataManager_AdMobRewardId", "", Comman::AdMobRewardId, Comman::SetAdMobRewardId},
      {"ChallengeDataManager_CurrentState", "Locked", [] { return ButtonStateNewName(CDM::CurrentState()); },
       [](std::string_view name) { CDM::SetCurrentState(*ButtonStateNewFromName(name)); }},
  };
}

class SavedStateTest : public StateTest {
 protected:
  std::shared_ptr<GDM> manager_ = std::make_shared<GDM>();
};

TEST_F(SavedStateTest, FreshStoreReadsEveryDefaultAndReadingWritesNothing) {
  for (const IntCase& c : IntCases()) EXPECT_EQ(c.get(), c.defaultValue) << c.key;
  for (const BoolCase& c : BoolCases(*manager_)) EXPECT_EQ(c.get(), c.defaultValue) << c.key;
  for (const TextCase& c : TextCases()) EXPECT_EQ(c.get(), c.defaultValue) << c.key;

  // With nothing rented, the item reads as index 999 with an empty time. Comparing the JSON text
  // also fixes the field names and their order.
  const Rent::RentItemClass car = Rent::RentCarItemInGame();
  const Rent::RentItemClass scene = Rent::RentSceneItemInGame();
  EXPECT_EQ(engine::json::ToText(car), R"({"ItemType":0,"Index":999,"DateTime":""})");
  EXPECT_EQ(engine::json::ToText(scene), R"({"ItemType":1,"Index":999,"DateTime":""})");
  // Item 1 of each type is unlocked from the start, but it does not count as a 24-hour rental.
  for (ShopItemData::ItemType type : kAllItemTypes) {
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(type), std::vector<int>{1});
    EXPECT_FALSE(Rent::ItemIsActivatedFor24Hour(type, 1));
  }

  // Checked after all the reads above, so a getter that saved its own default or logged a missing
  // key would be caught here.
  EXPECT_EQ(store().writes, 0);
  EXPECT_TRUE(store().writtenKeys.empty());
  EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(SavedStateTest, EachIntPropertyWritesExactlyItsKey) {
  for (const IntCase& c : IntCases()) {
    SCOPED_TRACE(c.key);
    // The record of written keys builds up, so it is emptied for each row. Otherwise the set would
    // still hold the keys of earlier rows.
    store().ForgetWrites();
    // No row has -7 as its default, so a setter that wrote nothing could not pass.
    c.set(-7);
    EXPECT_EQ(store().writtenKeys, std::set<std::string>{c.key});
    // 12345 would come back if the key were missing. The raw value must be checked before the
    // getter runs, because reading a negative level number stores 0 over it.
    EXPECT_EQ(store().GetInt(c.key, 12345), -7);
    EXPECT_EQ(c.get(), c.negativeReadsAs.value_or(-7));
  }
}

TEST_F(SavedStateTest, EachBoolPropertyStoresOneOrZeroUnderItsKey) {
  for (const BoolCase& c : BoolCases(*manager_)) {
    SCOPED_TRACE(c.key);
    store().ForgetWrites();
    // Writing the opposite of the default makes a real write differ from a missing key.
    c.set(!c.defaultValue);
    EXPECT_EQ(store().writtenKeys, std::set<std::string>{c.key});
    EXPECT_EQ(store().GetInt(c.key, 12345), c.defaultValue ? 0 : 1);
    EXPECT_EQ(c.get(), !c.defaultValue);
  }
}

TEST_F(SavedStateTest, BoolsAreTrueExactlyWhenTheStoredIntegerIsOne) {
  const struct {
    int stored;
    bool reads;
  } values[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  // A stored 2 or -1 reads as false even where the default is true. The default stands in for a
  // missing or non-integer value, not for an odd number.
  for (const BoolCase& c : BoolCases(*manager_)) {
    for (const auto& v : values) {
      SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(v.stored));
      store().SetInt(c.key, v.stored);
      EXPECT_EQ(c.get(), v.reads);
    }
    // Text under a bool key is no integer: the default.
    store().SetString(c.key, "1");
    EXPECT_EQ(c.get(), c.defaultValue) << c.key;
  }
}

TEST_F(SavedStateTest, EachTextPropertyWritesExactlyItsKey) {
  for (const TextCase& c : TextCases()) {
    SCOPED_TRACE(c.key);
    store().ForgetWrites();
    // This has to be a valid state name because the CurrentState row looks it up and dereferences
    // the result.
    c.set("PurchasedAndPlayed");
    EXPECT_EQ(store().writtenKeys, std::set<std::string>{c.key});
    EXPECT_EQ(store().GetString(c.key, "?"), "PurchasedAndPlayed");
    EXPECT_EQ(c.get(), "PurchasedAndPlayed");
  }
}

// An empty property name still leaves the underscore. Chapter keys follow another rule: the number
// is joined straight on, minus sign included.
TEST_F(SavedStateTest, KeyRuleJoinsOwnerAndPropertyWithUnderscore) {
  EXPECT_EQ(CGD::GetKeyName("CommonGameData", "Coin"), "CommonGameData_Coin");
  EXPECT_EQ(Comman::GetKeyName("A", ""), "A_");
  EXPECT_EQ(CDM::GetKey(12), "Chapter12");
  EXPECT_EQ(CDM::GetKey(-1), "Chapter-1");
}

TEST_F(SavedStateTest, PrefManagerPassesThroughToTheStore) {
  PrefManager::SetInt("a", 5);
  PrefManager::SetString("b", "x");
  PrefManager::SetBool("c", true);
  EXPECT_EQ(PrefManager::GetInt("a", 0), 5);
  EXPECT_EQ(PrefManager::GetString("b", ""), "x");
  // Read from the store itself to show that SetBool saves the integer 1.
  EXPECT_EQ(store().GetInt("c", 9), 1);
  // Asking for a missing key returns the fallback and does not create the key, as the next line
  // confirms.
  EXPECT_TRUE(PrefManager::GetBool("missing", true));
  EXPECT_FALSE(PrefManager::HasKey("missing"));
  PrefManager::DeleteKey("a");
  EXPECT_FALSE(PrefManager::HasKey("a"));
  EXPECT_TRUE(PrefManager::HasKey("b"));
  PrefManager::Clear();
  EXPECT_FALSE(PrefManager::HasKey("b"));
  EXPECT_FALSE(PrefManager::HasKey("c"));
}

// --- Coins and counters

TEST_F(SavedStateTest, CoinsAddAndDeductWithoutALowerBound) {
  // A fresh store starts at 100 coins, so the balance goes 150, then -50, then -30. A debt is
  // saved as it is and not raised to zero.
  CGD::AddCoin(50);
  EXPECT_EQ(CGD::Coin(), 150);
  CGD::DeductCoin(200);
  EXPECT_EQ(CGD::Coin(), -50);
  EXPECT_EQ(store().GetInt("CommonGameData_Coin", 0), -50);
  CGD::AddCoinWithAnimation(20);
  EXPECT_EQ(CGD::Coin(), -30);
}

TEST_F(SavedStateTest, CoinArithmeticStopsAtTheIntLimits) {
  // Adding 5 to INT_MAX - 1 would overflow a signed int, which is undefined behaviour in C++, so
  // the sum has to stop at the limit. The animated add keeps the same rule.
  CGD::SetCoin(INT_MAX - 1);
  CGD::AddCoin(5);
  EXPECT_EQ(CGD::Coin(), INT_MAX);
  CGD::AddCoinWithAnimation(5);
  EXPECT_EQ(CGD::Coin(), INT_MAX);
  CGD::SetCoin(INT_MIN + 1);
  CGD::DeductCoin(5);
  EXPECT_EQ(CGD::Coin(), INT_MIN);
  CGD::SetCoin(0);
  // Negating INT_MIN does not fit in an int. Deducting it from 0 would give one more than INT_MAX,
  // so the result stops at INT_MAX.
  CGD::DeductCoin(INT_MIN);
  EXPECT_EQ(CGD::Coin(), INT_MAX);
  CGD::SetLevelNumber(INT_MAX);
  CGD::IncreaseLevelNumber();
  EXPECT_EQ(CGD::LevelNumber(), INT_MAX);
}

TEST_F(SavedStateTest, ANegativeStoredLevelReadsAsZeroOnceLogged) {
  for (const int stored : {-1, INT_MIN}) {
    SCOPED_TRACE(stored);
    // Clearing the log for each value lets the count below stand for this value's reads alone.
    engine::Log::Clear();
    store().SetInt("CommonGameData_LevelNumber", stored);
    EXPECT_EQ(CGD::LevelNumber(), 0);
    EXPECT_EQ(store().GetInt("CommonGameData_LevelNumber", 12345), 0) << "stored back, so it is logged once";
    EXPECT_EQ(CGD::LevelNumber(), 0);
    ASSERT_EQ(engine::Log::Entries().size(), 1u);
    EXPECT_TRUE(engine::Log::ContainsSubstring("Stored level number " + std::to_string(stored) +
                                               " is negative; read and stored as 0"));
  }
  // Nothing reads the level between these two calls, so the increase itself has to take the
  // negative value as 0 and arrive at 1, not INT_MIN + 1.
  CGD::SetLevelNumber(INT_MIN);
  CGD::IncreaseLevelNumber();
  EXPECT_EQ(CGD::LevelNumber(), 1);
}

TEST_F(SavedStateTest, IncreaseLevelNumberAndNextChallenge) {
  CGD::IncreaseLevelNumber();
  CGD::IncreaseLevelNumber();
  EXPECT_EQ(CGD::LevelNumber(), 2);

  // The state is moved off its default first, so finding Locked afterwards proves that
  // NextChallenge wrote it. The stored 0 for the animation flag proves the same, since that flag
  // defaults to true.
  CDM::SetCurrentState(ButtonStateNew::PurchasedAndPlayed);
  CDM::NextChallenge();
  EXPECT_EQ(CDM::UnblockChallengeNumber(), 2);
  EXPECT_EQ(store().GetInt("ChallengeDataManager_IsAnimationPlayed", 9), 0);
  EXPECT_EQ(store().GetString("ChallengeDataManager_CurrentState", ""), "Locked");
}

TEST_F(SavedStateTest, StoredStateNameThatIsNotAMemberReadsAsLockedAndIsLogged) {
  // The names must match exactly: a word that is no member, the wrong case, empty text and a
  // number are all refused. The logged message names the key, so the bad entry can be found.
  for (const char* name : {"Unlocked", "locked", "", "1"}) {
    SCOPED_TRACE(name);
    engine::Log::Clear();
    store().SetString("ChallengeDataManager_CurrentState", name);
    EXPECT_EQ(CDM::CurrentState(), ButtonStateNew::Locked);
    EXPECT_TRUE(engine::Log::ContainsSubstring("\"ChallengeDataManager_CurrentState\""));
  }
  store().SetString("ChallengeDataManager_CurrentState", "PurchasedAndPlayed");
  EXPECT_EQ(CDM::CurrentState(), ButtonStateNew::PurchasedAndPlayed);
}

// Hands out the listed draws in order and begins again after the last. The list must not be empty,
// since the index is taken modulo its size.
class ScriptedRandom final : public engine::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint32_t> draws) : draws_(std::move(draws)) {}
  std::uint32_t Next() override { return draws_.at(next_++ % draws_.size()); }

 private:
  std::vector<std::uint32_t> draws_;
  std::size_t next_ = 0;
};

TEST_F(SavedStateTest, BossRewardIsDrawnFrom200To249) {
  // The draws cover both ends of a range of 50 values and then wrap: 0 gives 200, 49 gives 249, 50
  // is back at 200 and 99 at 249.
  engine::Random::SetSource(std::make_shared<ScriptedRandom>(std::vector<std::uint32_t>{0, 49, 50, 99}));
  EXPECT_EQ(CGD::GetBossChallengeReward(), 200);
  EXPECT_EQ(CGD::GetBossChallengeReward(), 249);
  EXPECT_EQ(CGD::GetBossChallengeReward(), 200);
  EXPECT_EQ(CGD::GetBossChallengeReward(), 249);
}

// --- The coin counter refresh

class CoinCounterTest : public SavedStateTest {
 protected:
  // Adds the screen hooks to the base set-up, because these tests expect a coin change to reach a
  // label on the screen.
  void SetUp() override {
    SavedStateTest::SetUp();
    InstallScreenHooks();
  }
  engine::World world_;
  // Builds the smallest working counter: a label and its controller on one object. The label has
  // to be assigned by hand, since Shown reads the text through coinText.
  engine::Ref<CoinPanelController> AddPanel() {
    auto object = world_.CreateGameObject("CoinPanel");
    auto label = object->AddComponent<engine::Text>();
    auto panel = object->AddComponent<CoinPanelController>();
    panel->coinText = label;
    return panel;
  }
  static const std::string& Shown(const CoinPanelController& panel) { return panel.coinText->text; }
};

TEST_F(CoinCounterTest, AddAndDeductRefreshTheCounterWhenThereIsOne) {
  // The five coins still count although nothing shows them: the label later reads 100 + 5 + 10 =
  // 115, and 85 after the deduction.
  CGD::AddCoin(5);  // no counter: nothing to refresh
  auto panel = AddPanel();
  CGD::AddCoin(10);
  EXPECT_EQ(Shown(*panel), "115");
  CGD::DeductCoin(30);
  EXPECT_EQ(Shown(*panel), "85");
}

TEST_F(CoinCounterTest, AddWithAnimationRefreshesOnlyThroughTheBurst) {
  auto panel = AddPanel();
  // A text that no refresh would produce, so any refresh of the label shows up.
  panel->coinText->text = "old";
  // With no burst controller in the world the coins are saved at once, but the label is left
  // alone.
  CGD::AddCoinWithAnimation(10);
  EXPECT_EQ(Shown(*panel), "old");
  EXPECT_EQ(CGD::Coin(), 110);

  world_.CreateGameObject("CoinBurst")->AddComponent<CoinAnimController>();
  CGD::AddCoinWithAnimation(10);
  EXPECT_EQ(Shown(*panel), "old") << "the number waits for the end of the burst";
  // By now the burst has ended and the label takes the current balance. It shows 120, which
  // includes the ten coins of the earlier add that never reached it.
  world_.RunSeconds(1.3);
  EXPECT_EQ(Shown(*panel), "120");
}

}  // namespace
