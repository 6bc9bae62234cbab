#pragma once
// The persistent hub: the popup stack, screens, overlays, toasts, the rating gate and
// the level in play with its game-over sequence.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/core/wall_clock.h"
#include "engine/math/vector.h"
#include "game/base/game_enums.h"
#include "game/flow/play_hooks.h"
#include "game/flow/popup_table.h"
#include "game/state/general_data_manager.h"

namespace engine {
class Text;
}

class GameManager : public engine::Component {
 public:
  using Popup = GeneralDataManager::Popup;
  using Screen = GeneralDataManager::Screen;

  static engine::Ref<GameManager> Instance;
  // Registered at start-up by the layers above the hub.
  static inline PlayHooks playHooks;

  // --- Objects, templates and layers set by the Loading scene
  engine::Ref<engine::GameObject> homeScreen;
  PopupTable popupTable;  // one row per popup kind with a template or a back-key action
  engine::Ref<engine::GameObject> adLoaderPanel;
  engine::Ref<engine::GameObject> coinObj;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> splashScreen;
  std::shared_ptr<engine::Template> gamePlayScreen;
  std::shared_ptr<engine::Template> tutorialHand;  // the tutorials' pointing hand
  engine::Ref<engine::GameObject> noInternetPopUp;
  engine::Ref<engine::GameObject> popupsParent;
  engine::Ref<engine::GameObject> screenParent;
  engine::Ref<engine::GameObject> canvas;
  int ratePopUpLevel = 0;

  // --- The level in play
  float mainPathSpeed = 18;    // exit path points per second
  float inParkingSpeed = 200;  // world units per second
  CurrentChallengeType challengeType = CurrentChallengeType::Level;
  int currentBossChallengeNumber = 0;
  int levelOrChallengeCompleteReward = 0;
  bool isGiantBossChallenge = false;
  int currentChallengeNumber = 0;
  int startMoveInLevel = 50;
  bool isGameStart = false;
  GameOverReason gameOverReason = GameOverReason::HitPerson;
  int targetMoves = 0;
  int targetTime = 0;  // seconds
  int movesUsed = 0;       // accepted swipes in the level in play; zero when its scene starts
  float playSeconds = 0;   // seconds with play on (isGameStart) in the level in play
  int earnPopUpShowCount = 0;
  CurrentChallengeType lastSelectedTypeOnBossChallengeStart = CurrentChallengeType::Level;
  int BuildingIndex = 0;
  std::string Arial = "LiberationSans";  // the font French labels switch to

  // --- Popups
  void Show_Popup(Popup activePopup, bool isPreviousPopUpHide);
  void Hide_Popup();
  void HideAllPopUp();
  // --- Screens
  void Show_Screen(Screen activeScreen, bool destroyPreviousScreen);
  void Show_Home_Screen();
  void Hide_Screen();
  // --- Overlays, toasts, sounds
  void Enable_Loading_Panel();
  void Disable_Loading_Panel();
  void MakeToast(const std::string& toastMessage);
  void NotEnoughCoinToast();
  void Play_Click_Sound();
  void Show_Free_Coin_PopUp();
  void Show_Shop_Screen();
  bool IS_SplashScreenEnable() const;
  // --- Rating
  void Show_Rate_Popup();
  // --- Screenshot of the A key; returns the file written, or empty.
  std::string TakeScreenshot();

  // --- The level in play
  engine::Routine GameOver(float time, GameOverReason reason);
  // The one line a won or lost level leaves in the log: "Level 12 won: 7 moves, 41.3 s".
  std::string LevelResultLine(bool won) const;
  void LevelCompleteNextButtonClick();
  int GetCurrentChallengeTypeCurrentNumber() const;
  void Set_BossChallenge_Data(int challengeNumber, bool giantChallenge, int reward);
  void Set_Challenge_Data(int challengeNumber);
  void Stop_Car_Sounds();
  engine::Routine Set_Temporary_Gravity();
  void Reset_Gravity();
  static std::string Int_To_Minute_Second_Time(int value);
  static std::string Int_To_Hour_Minute_Second_Time(int value);
  static void Set_Remaining_Time(engine::Text& label, engine::WallClock::TimePoint target);
  static std::vector<engine::Vector3> Generate_Points(const std::vector<engine::Vector3>& keyPoints, int points);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<engine::Template> TemplateOf(Popup kind) const;
  bool RouteBackKey();  // true when the frame's work ends here
  void UpdateNoInternetNotice();

  int number = 0;  // screenshot counter
  engine::Ref<engine::GameObject> _toast;
};
