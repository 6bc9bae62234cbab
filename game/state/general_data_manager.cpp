/*
 * Prepares the saved state at start-up and opens the store page for ratings. Awake registers the
 * instance and builds the store link; Start then applies the input and frame-rate settings and
 * runs Load_Data. Load_Data first moves legacy records into the current stores, then logs the
 * totals, and last calls savedStateRestored, so listeners see migrated values.
 */
#include "game/state/general_data_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/store/pref_store.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/base/persistent_manager.h"
#include "game/state/theme_saved_data_manager.h"

engine::Ref<GeneralDataManager> GeneralDataManager::Instance;
engine::Ref<engine::GameObject> GeneralDataManager::ActivePopUpObj;
engine::Ref<engine::GameObject> GeneralDataManager::ActiveScreenObj;
GeneralDataManager::Screen GeneralDataManager::CurrentScreen = GeneralDataManager::Screen::Home;

namespace {
// Has the same text as pref_keys::ChallengeDataOldGameData, which the parser names in its
// warnings; change both together or the log will name another key.
constexpr const char* kChallengeLegacyKey = "_challengeDataOldGameData";
}

void GeneralDataManager::Awake() {
  // When registration returns false, nothing more is set up here and the link keeps its default,
  // which has no application identifier.
  if (!RegisterPersistentManager(Instance, *this)) return;
  androidShareAndRateLink = std::string(kStoreAppDetailsAddress) + engine::Application::identifier();
}

void GeneralDataManager::Start() {
  engine::Input::SetMultiTouchEnabled(false);
  gameObject().world().targetFrameRate = 1000;
  Load_Data();
}

void GeneralDataManager::Load_Data() {
  engine::PrefStore& store = engine::Prefs::Current();
  // The level number is copied into the completed level at each start for as long as this key is
  // absent.
  if (!store.HasKey(CommonGameData::GetKeyName("CarSceneRentRewardData", "CarSceneThemeRewardItemTypeNumber")))
    CommonGameData::SetCurrentCompletedLevel(CommonGameData::LevelNumber());

  // A legacy key is consumed before its text is read: whatever the text does to the reader,
  // the next start does not meet it again.
  if (store.HasKey(GameDataKey)) {
    // The text is copied out because the key is gone by the time the parser runs; a text that
    // gives no record is therefore not retried.
    const std::string text = store.GetString(GameDataKey, "");
    store.DeleteKey(GameDataKey);
    if (auto record = ParseGameData(text)) {
      oldGameData = *record;
      // Selects and unlocks the two migrated themes; the coins and level number in the record are
      // not applied here.
      ThemeSavedDataManager::SetOldData(oldGameData);
      engine::Log::Info("Migrated the saved themes of an earlier version");
    }
  }

  if (store.HasKey(kChallengeLegacyKey)) {
    const std::string text = store.GetString(kChallengeLegacyKey, "");
    store.DeleteKey(kChallengeLegacyKey);
    if (auto record = ParseChallengeDataNew(text)) {
      ChallengeDataManager::_challengeDataOldGameData = *record;
      ChallengeDataManager::SetOldData(*record);
      engine::Log::Info("Migrated the boss-challenge progress of an earlier version");
    }
  }

  engine::Log::Info("[GeneralDataManager] Saved state: " + std::to_string(CommonGameData::Coin()) + " coins, " +
                    std::to_string(CommonGameData::LevelNumber()) + " levels completed, boss challenge " +
                    std::to_string(CommonGameData::BossChallengeNumber()) + ", environment theme " +
                    std::to_string(ThemeSavedDataManager::EnvironmentThemeNumber()));
  engine::World& world = gameObject().world();
  // An empty std::function throws when called, so start-up without a registered listener depends
  // on this test.
  if (savedStateRestored) savedStateRestored(world);
}

void GeneralDataManager::Rate_Link_Open() {
  // A page that did not open (no handler, a refused address) records nothing.
  if (!engine::Application::OpenURL(androidShareAndRateLink)) {
    engine::Log::Warning("[GeneralDataManager] The store page " + androidShareAndRateLink +
                         " could not be opened; no rating recorded");
    return;
  }
  // Reached only after the page opened; if the device is offline at this point, the rating stays
  // unrecorded.
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
    SetUserGiveRating(true);
}
