/*
 * Reads and writes the boss-challenge progress straight from preferences, with no copy in memory.
 * Keys are built by CommonGameData::GetKeyName, and CommonGameData in turn forwards its
 * boss-challenge number to this class, so both share one stored value. NextChallenge and
 * SetOldData are sequences of the single setters, each a separate write.
 */
#include "game/state/challenge_data_manager.h"

#include "engine/core/log.h"
#include "game/state/common_game_data.h"
#include "game/state/pref_manager.h"
#include "game/base/saturating.h"

namespace {
std::string Key(std::string_view property) { return CommonGameData::GetKeyName("ChallengeDataManager", property); }
}  // namespace

int ChallengeDataManager::CityNameIndex() { return PrefManager::GetInt(Key("CityNameIndex"), 0); }
void ChallengeDataManager::SetCityNameIndex(int value) { PrefManager::SetInt(Key("CityNameIndex"), value); }

int ChallengeDataManager::CurrentSceneNumber() { return PrefManager::GetInt(Key("CurrentSceneNumber"), 1); }
void ChallengeDataManager::SetCurrentSceneNumber(int value) { PrefManager::SetInt(Key("CurrentSceneNumber"), value); }

int ChallengeDataManager::CurrentChallengeNumber() { return PrefManager::GetInt(Key("CurrentChallengeNumber"), 1); }
void ChallengeDataManager::SetCurrentChallengeNumber(int value) {
  PrefManager::SetInt(Key("CurrentChallengeNumber"), value);
}

int ChallengeDataManager::UnblockChallengeNumber() { return PrefManager::GetInt(Key("UnblockChallengeNumber"), 1); }
void ChallengeDataManager::SetUnblockChallengeNumber(int value) {
  PrefManager::SetInt(Key("UnblockChallengeNumber"), value);
}

bool ChallengeDataManager::IsAnimationPlayed() { return PrefManager::GetBool(Key("IsAnimationPlayed"), true); }
void ChallengeDataManager::SetIsAnimationPlayed(bool value) { PrefManager::SetBool(Key("IsAnimationPlayed"), value); }

ButtonStateNew ChallengeDataManager::CurrentState() {
  const std::string key = Key("CurrentState");
  const std::string name = PrefManager::GetString(key, "Locked");
  // A missing key arrives here as the text "Locked" and takes the same path as a stored name, so a
  // fresh store logs nothing.
  if (auto state = ButtonStateNewFromName(name)) return *state;
  engine::Log::Warning("[ChallengeDataManager] Stored \"" + key + "\" holds \"" + name +
                       "\", which is not a ButtonStateNew name; read as Locked");
  // The bad text stays stored, so the warning returns on each read until SetCurrentState runs.
  return ButtonStateNew::Locked;
}

void ChallengeDataManager::SetCurrentState(ButtonStateNew state) {
  PrefManager::SetString(Key("CurrentState"), ButtonStateNewName(state));
}

void ChallengeDataManager::NextChallenge() {
  // Only the unblocked number moves on; CurrentChallengeNumber is left for its own setter.
  SetUnblockChallengeNumber(SaturatingAdd(UnblockChallengeNumber(), 1));
  SetIsAnimationPlayed(false);
  SetCurrentState(ButtonStateNew::Locked);
}

// Overwrites five stored values and leaves UnblockChallengeNumber as it was.
void ChallengeDataManager::SetOldData(const ChallengeDataNew& data) {
  SetCurrentChallengeNumber(data.CurrentChallengeNumber);
  SetCurrentSceneNumber(_challengeDataOldGameData.CurrentSceneNumber);
  SetIsAnimationPlayed(data.IsAnimationPlayed);
  SetCurrentState(data.State);
  SetCityNameIndex(data.CityNameIndex);
}

// Index 3 gives "Chapter3", without the class-name prefix that the keys of the stored values
// carry.
std::string ChallengeDataManager::GetKey(int index) { return "Chapter" + std::to_string(index); }
