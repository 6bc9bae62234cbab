#pragma once
// Coins, level and boss-challenge counters and the vibration setting, kept in preferences
// and read from the store on every access.
#include <functional>
#include <string>
#include <string_view>

class CommonGameData {
 public:
  CommonGameData() = delete;

  // --- Stored values (keys "CommonGameData_<Property>" unless noted)
  // Registered by the coin counter's layer: the coins changed, and coins were added with the
  // fly-in burst. Unset: nothing is refreshed.
  static inline std::function<void()> coinsChanged;
  static inline std::function<void()> coinsAddedWithAnimation;

  static int Coin();  // default 100; may be negative
  static void SetCoin(int value);
  static int LevelNumber();  // ordinary levels completed; default 0; a negative one reads as 0 (logged)
  static void SetLevelNumber(int value);
  static int CurrentCompletedLevel();  // default 0
  static void SetCurrentCompletedLevel(int value);
  // The boss-challenge number: ChallengeDataManager::CurrentChallengeNumber.
  static int BossChallengeNumber();
  static void SetBossChallengeNumber(int value);
  static bool IsHapticVibrationOn();  // key "IsHapticVibrationOn"; default true
  static void SetIsHapticVibrationOn(bool value);

  // A boss challenge is offered after a level whose number is a positive multiple of this.
  static inline int BossChallengeInterval = 4;
  // A boss challenge whose number is a multiple of this is a giant one.
  static constexpr int GiantBossChallengeInterval = 7;

  // mainClassName + "_" + objectName.
  static std::string GetKeyName(std::string_view mainClassName, std::string_view objectName);

  // Coin + addedCoin, then the coin counter (when there is one) shows the balance.
  static void AddCoin(int addedCoin);
  // Coin - deductCoin with no lower bound, then the same counter refresh.
  static void DeductCoin(int deductCoin);
  // Coin + addedCoin, then the coin burst (when there is one) plays and updates the counter.
  static void AddCoinWithAnimation(int addedCoin);
  static void IncreaseLevelNumber();
  // Uniform in 200..249.
  static int GetBossChallengeReward();
};
