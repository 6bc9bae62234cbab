// The game's readers of texts kept in the preference store: the legacy records and their
// migration, the owned-theme lists, the rent records and their dates, the boss state name.
// The input is stored under every such key and read back; its first four bytes are also
// stored as the saved numbers that the readers add to. Nothing may crash, hang or overflow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/json/json_record.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "game/catalogue/shop_item_data.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/legacy_records.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_date.h"
#include "game/state/theme_saved_data_manager.h"

namespace {

using ItemType = ShopItemData::ItemType;

void StoreEverywhere(engine::PrefStore& store, const std::string& text, int number) {
  for (const char* key : {pref_keys::GameData, pref_keys::ChallengeDataOldGameData, pref_keys::LastRateShowDate})
    store.SetString(key, text);
  for (ItemType type : kAllItemTypes) store.SetString(ThemeSavedDataManager::GetKeyName(type), text);
  for (const char* property : {"RentCarItemInGame", "RentSceneItemInGame"})
    store.SetString(CommonGameData::GetKeyName("CarSceneRentRewardData", property), text);
  store.SetString(CommonGameData::GetKeyName("ChallengeDataManager", "CurrentState"), text);
  for (const char* property : {"Coin", "LevelNumber", "CurrentCompletedLevel", "BossChallengeNumber"})
    store.SetInt(CommonGameData::GetKeyName("CommonGameData", property), number);
  for (const char* property : {"CarThemeNumber", "EnvironmentThemeNumber", "RoadThemeNumber", "TrailThemeNumber",
                               "CharecterThemeNumber"})
    store.SetInt(CommonGameData::GetKeyName("ThemeSavedDataManager", property), number);
  store.SetInt(CommonGameData::GetKeyName("ChallengeDataManager", "UnblockChallengeNumber"), number);
}

void ReadEverything(int number) {
  // The start-up migration of the legacy records.
  if (auto old = ParseGameData(engine::Prefs::Current().GetString(pref_keys::GameData, "")))
    ThemeSavedDataManager::SetOldData(*old);
  if (auto old = ParseChallengeDataNew(engine::Prefs::Current().GetString(pref_keys::ChallengeDataOldGameData, ""))) {
    ChallengeDataManager::_challengeDataOldGameData = *old;
    ChallengeDataManager::SetOldData(*old);
  }
  ParseStoredDate(engine::Prefs::Current().GetString(pref_keys::LastRateShowDate, ""));
  for (ItemType type : kAllItemTypes) {
    ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(type);
    ThemeSavedDataManager::Is_Theme_Locked(type, number);
  }
  for (ItemType type : {ItemType::Car, ItemType::Environment}) {
    CarSceneRentRewardData::ItemIsActivatedFor24Hour(type, number);
    CarSceneRentRewardData::GetLastOpenDate(type);
    CarSceneRentRewardData::GetLastRentItem(type);
  }
  CarSceneRentRewardData::RentCarItemInGame();
  CarSceneRentRewardData::RentSceneItemInGame();
  ChallengeDataManager::CurrentState();
  // The saved numbers the game adds to.
  CommonGameData::LevelNumber();
  CommonGameData::IncreaseLevelNumber();
  CommonGameData::AddCoin(number);
  CommonGameData::DeductCoin(number);
  CommonGameData::GetBossChallengeReward();
  ChallengeDataManager::NextChallenge();
  ThemeSavedDataManager::CarThemeNumber();
  ThemeSavedDataManager::EnvironmentThemeNumber();
  ThemeSavedDataManager::CharecterThemeNumber();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int number = 0;
  if (size >= sizeof number) std::memcpy(&number, data, sizeof number);
  auto store = std::make_shared<engine::MemoryPrefStore>();
  engine::Prefs::Install(store);
  StoreEverywhere(*store, text, number);
  ReadEverything(number);
  // What was written back reads again.
  ReadEverything(number);
  engine::json::ParseIntList(text);
  engine::Prefs::Install(nullptr);
  engine::Log::Clear();
  return 0;
}
