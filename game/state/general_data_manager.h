#pragma once
// Persistent holder of the current screen, the popup stack, the language and other
// setting accessors, and the level and boss-challenge totals. Lives in the Loading
// scene and survives every scene change.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/state/legacy_records.h"

class GeneralDataManager : public engine::Component {
 public:
  enum class Popup {
    Empty = 0,
    SettingPopUp = 1,
    ExitPopUp = 2,
    FreeCoinPopUp = 3,
    RateUsPopUp = 4,
    LevelCompleteCoinReward = 5,
    BossChallengeComplete = 6,
    BossChallengeStart = 7,
    GameOver = 8,
    ThemeSelection = 9,
    TalkPopUp = 12,
    QuizesPopUp = 13,
    HintBuyPopUp = 14,
  };
  enum class Screen { Empty = 0, Home = 1, GamePlay = 2 };
  enum class GameLanguage { English = 0, French = 1, Hebrew = 2 };

  using GameData = ::GameData;

  static engine::Ref<GeneralDataManager> Instance;
  // Registered by the screens' layer: the saved state was restored at start-up (the coin
  // counter and the home level label refresh).
  static inline std::function<void(engine::World&)> savedStateRestored;

  int watchVideoCoin = 5000;
  GameData oldGameData;
  int totalLevel = 575;
  int totalBossChallenge = 530;
  std::string androidShareAndRateLink = kStoreAppDetailsAddress;

  static engine::Ref<engine::GameObject> ActivePopUpObj;
  std::vector<Popup> currentOpenedPopupList;
  static engine::Ref<engine::GameObject> ActiveScreenObj;
  static Screen CurrentScreen;

  bool testMode = false;

  // --- Preference-backed settings (read from the store on every access)
  static GameLanguage SelectedLanguage();
  static void SetSelectedLanguage(GameLanguage language);
  static bool userGiveRating();
  static void SetUserGiveRating(bool value);
  bool isUnlockCarTutorialShowed() const;
  void SetIsUnlockCarTutorialShowed(bool value);

  // Opens the store page of the game; when it opened while online, records that the player rated.
  void Rate_Link_Open();

  // Start-up work on the saved state: the completed-level copy, legacy migration,
  // and the coin and level labels.
  void Load_Data();

  static constexpr const char* kStoreAppDetailsAddress = "https://play.google.com/store/apps/details?id=";

 protected:
  void Awake() override;
  void Start() override;

 private:
  static constexpr const char* GameDataKey = "GameData";
};
