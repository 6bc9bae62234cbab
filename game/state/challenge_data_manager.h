#pragma once
// The boss-challenge counters kept in preferences, and the legacy boss record's migration.
#include <string>

#include "game/state/legacy_records.h"

class ChallengeDataManager {
 public:
  ChallengeDataManager() = delete;

  // --- Stored values (keys "ChallengeDataManager_<Property>")
  static int CityNameIndex();  // default 0
  static void SetCityNameIndex(int value);
  static int CurrentSceneNumber();  // default 1
  static void SetCurrentSceneNumber(int value);
  static int CurrentChallengeNumber();  // the boss-challenge number; default 1
  static void SetCurrentChallengeNumber(int value);
  static int UnblockChallengeNumber();  // default 1
  static void SetUnblockChallengeNumber(int value);
  static bool IsAnimationPlayed();  // default true
  static void SetIsAnimationPlayed(bool value);
  // Stored as its name; a stored name that is not a member is logged and reads as Locked.
  static ButtonStateNew CurrentState();
  static void SetCurrentState(ButtonStateNew state);

  // UnblockChallengeNumber + 1, IsAnimationPlayed false, CurrentState Locked.
  static void NextChallenge();
  // Legacy migration of a "_challengeDataOldGameData" record. CurrentSceneNumber comes from
  // _challengeDataOldGameData, which the caller has set to the same record.
  static void SetOldData(const ChallengeDataNew& data);
  // "Chapter" followed by the index.
  static std::string GetKey(int index);

  // The legacy record read at start-up; (1, 1, true) until then.
  static inline ChallengeDataNew _challengeDataOldGameData{};
  // Coins; nothing reads them.
  static inline int challengeStartPrice = 100;
  static inline int retryPrice = 20;
};
