/*
 * Holds the coin balance, level counters and vibration setting in preferences and tells the coin
 * counter about changes through two optional hooks. The coin operations read the balance, compute
 * with saturation, store the result and only then call a hook, so a hook that reads Coin sees the
 * new balance.
 */
#include "game/state/common_game_data.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/pref_manager.h"
#include "game/base/saturating.h"

namespace {
std::string Key(std::string_view property) { return CommonGameData::GetKeyName("CommonGameData", property); }

void RefreshCoinCounter() {
  // Calling an empty std::function throws, so the hook is tested first.
  if (CommonGameData::coinsChanged) CommonGameData::coinsChanged();
}
}  // namespace

int CommonGameData::Coin() { return PrefManager::GetInt(Key("Coin"), 100); }
// Stores without calling a hook; a caller that uses it directly gets no counter refresh.
void CommonGameData::SetCoin(int value) { PrefManager::SetInt(Key("Coin"), value); }

int CommonGameData::LevelNumber() {
  const int stored = PrefManager::GetInt(Key("LevelNumber"), 0);
  if (stored >= 0) return stored;
  // Stored back as 0, so the line comes once.
  engine::Log::Warning("[CommonGameData] Stored level number " + std::to_string(stored) +
                       " is negative; read and stored as 0");
  SetLevelNumber(0);
  return 0;
}
void CommonGameData::SetLevelNumber(int value) { PrefManager::SetInt(Key("LevelNumber"), value); }

int CommonGameData::CurrentCompletedLevel() { return PrefManager::GetInt(Key("CurrentCompletedLevel"), 0); }
void CommonGameData::SetCurrentCompletedLevel(int value) { PrefManager::SetInt(Key("CurrentCompletedLevel"), value); }

// Forwarded rather than stored here, so there is no second copy to keep in step.
int CommonGameData::BossChallengeNumber() { return ChallengeDataManager::CurrentChallengeNumber(); }
void CommonGameData::SetBossChallengeNumber(int value) { ChallengeDataManager::SetCurrentChallengeNumber(value); }

bool CommonGameData::IsHapticVibrationOn() { return PrefManager::GetBool(pref_keys::IsHapticVibrationOn, true); }
void CommonGameData::SetIsHapticVibrationOn(bool value) { PrefManager::SetBool(pref_keys::IsHapticVibrationOn, value); }

std::string CommonGameData::GetKeyName(std::string_view mainClassName, std::string_view objectName) {
  std::string key(mainClassName);
  key += '_';
  key += objectName;
  return key;
}

void CommonGameData::AddCoin(int addedCoin) {
  SetCoin(SaturatingAdd(Coin(), addedCoin));
  RefreshCoinCounter();
}

void CommonGameData::DeductCoin(int deductCoin) {
  // The balance may go below zero: 30 coins less 50 stores -20.
  SetCoin(SaturatingSub(Coin(), deductCoin));
  RefreshCoinCounter();
}

void CommonGameData::AddCoinWithAnimation(int addedCoin) {
  SetCoin(SaturatingAdd(Coin(), addedCoin));
  // coinsChanged is not called on this path; the counter's update is left to the burst.
  if (coinsAddedWithAnimation) coinsAddedWithAnimation();
}

// Reading through LevelNumber repairs a negative value first, so a stored -3 becomes 0 and then 1.
void CommonGameData::IncreaseLevelNumber() { SetLevelNumber(SaturatingAdd(LevelNumber(), 1)); }

int CommonGameData::GetBossChallengeReward() { return engine::Random::Range(200, 250); }
