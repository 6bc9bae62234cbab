/*
 * Runs popups, screens, overlays and the per-frame keys, and takes a level from its end to the
 * next step. Popups are tracked twice, as kinds in GeneralDataManager's list and as objects under
 * popupsParent, with ActivePopUpObj referring to the current one; code that opens or closes a
 * popup has to deal with both. Update refreshes the offline notice, then lets RouteBackKey act,
 * and looks at the screenshot key if the back key was not used up. The level in play is reached
 * through the callbacks in playHooks, each of which may be unset and is tested before its call.
 */
#include "game/flow/game_manager.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/flow/loading_panel_controller.h"
#include "game/base/saturating.h"
#include "game/state/common_game_data.h"
#include "game/base/persistent_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/pref_manager.h"
#include "game/flow/screenshot_files.h"
#include "game/state/stored_date.h"

engine::Ref<GameManager> GameManager::Instance;

namespace {
bool Online() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
// Gives callers a list to search and edit even when there is no data manager. The fallback is
// static so that the returned reference stays valid after the call.
std::vector<GeneralDataManager::Popup>& OpenList() {
  static std::vector<GeneralDataManager::Popup> none;
  return GeneralDataManager::Instance ? GeneralDataManager::Instance->currentOpenedPopupList : none;
}
}  // namespace

void GameManager::Awake() { RegisterPersistentManager(Instance, *this); }

// --- Popups

std::shared_ptr<engine::Template> GameManager::TemplateOf(Popup kind) const {
  CheckPopupKind(kind);
  const PopupEntry* entry = FindPopup(popupTable, kind);
  return entry ? entry->prefab : nullptr;
}

void GameManager::Show_Popup(Popup activePopup, bool isPreviousPopUpHide) {
  auto& list = OpenList();
  // A kind listed at any depth, not just on top, is not opened a second time.
  if (std::find(list.begin(), list.end(), activePopup) != list.end()) return;
  // Has to come before the push: Hide_Popup removes the last kind of the list, which would
  // otherwise be the new one.
  if (isPreviousPopUpHide) Hide_Popup();
  const auto popup_template = TemplateOf(activePopup);
  OpenList().push_back(activePopup);
  // The kind stays listed although no object is made, so showing it again is refused until it
  // leaves the list.
  if (!popup_template) return;
  GeneralDataManager::ActivePopUpObj =
      gameObject().world().Instantiate(*popup_template, popupsParent ? &popupsParent->transform() : nullptr);
}

void GameManager::Hide_Popup() {
  auto& list = OpenList();
  // Without an active object there is no popup to close, so the list is emptied whole, including
  // kinds that were opened without a template.
  if (!GeneralDataManager::ActivePopUpObj) {
    list.clear();
    return;
  }
  // Destroyed immediately so that the child count below no longer includes it and the last child
  // is the popup underneath, which becomes the active one.
  gameObject().world().DestroyImmediate(*GeneralDataManager::ActivePopUpObj);
  GeneralDataManager::ActivePopUpObj.Reset();
  if (popupsParent && popupsParent->transform().childCount() > 0) {
    auto& layer = popupsParent->transform();
    GeneralDataManager::ActivePopUpObj = layer.GetChild(layer.childCount() - 1).gameObject().SelfRef();
  }
  if (!list.empty()) list.pop_back();
}

void GameManager::HideAllPopUp() {
  if (!popupsParent) return;
  // References are collected first because destroying a child changes the list of children being
  // walked.
  std::vector<engine::Ref<engine::GameObject>> popups;
  for (const auto& child : popupsParent->transform().children()) popups.emplace_back(child);
  // Kinds without an object (an empty kind, a hint purchase) go too: no stale kind stays.
  for (auto& popup : popups)
    if (popup) gameObject().world().DestroyImmediate(*popup);
  OpenList().clear();
  GeneralDataManager::ActivePopUpObj.Reset();
}

// --- Screens

void GameManager::Show_Screen(Screen activeScreen, bool destroyPreviousScreen) {
  if (activeScreen == GeneralDataManager::CurrentScreen) return;
  // The message must go out while ActiveScreenObj still refers to the old screen; the GamePlay
  // case below replaces it.
  if (destroyPreviousScreen && GeneralDataManager::ActiveScreenObj)
    GeneralDataManager::ActiveScreenObj->SendMessage("CloseThisScreen");
  GeneralDataManager::CurrentScreen = activeScreen;
  switch (activeScreen) {
    case Screen::GamePlay:
      if (homeScreen) homeScreen->SetActive(false);
      if (gamePlayScreen)
        GeneralDataManager::ActiveScreenObj = gameObject().world().Instantiate(
            *gamePlayScreen, screenParent ? &screenParent->transform() : nullptr);
      break;
    case Screen::Home: Show_Home_Screen(); break;
    case Screen::Empty: break;
  }
}

void GameManager::Show_Home_Screen() {
  HideAllPopUp();
  if (screenParent)
    for (const auto& child : screenParent->transform().children()) gameObject().world().Destroy(*child);
  if (homeScreen) homeScreen->SetActive(true);
  // Set here as well, so the state is right for a caller that does not come through Show_Screen.
  GeneralDataManager::CurrentScreen = Screen::Home;
}

void GameManager::Hide_Screen() {
  if (GeneralDataManager::ActiveScreenObj) gameObject().world().Destroy(*GeneralDataManager::ActiveScreenObj);
  GeneralDataManager::CurrentScreen = Screen::Empty;
}

// --- Overlays, toasts, sounds

void GameManager::Enable_Loading_Panel() {
  if (!loadingPanel) return;
  loadingPanel->SetActive(true);
  if (auto overlay = loadingPanel->GetComponent<LoadingPanelController>()) overlay->CameraZoomOut();
}

// A registered overlay closes through its own Set_Disable; switching the panel object off directly
// is the fallback when no controller is found.
void GameManager::Disable_Loading_Panel() {
  if (auto overlay = LoadingPanelController::Instance())
    overlay->Set_Disable();
  else if (loadingPanel)
    loadingPanel->SetActive(false);
}

void GameManager::MakeToast(const std::string& toastMessage) {
  engine::World& world = gameObject().world();
  // The previous toast goes first so that toasts do not pile up; it is gone even if the template
  // then proves to be missing.
  if (_toast) world.DestroyImmediate(*_toast);
  auto toast_template = engine::ResourceFolder::Of(world).Load<engine::Template>("Prefab/Toast");
  if (!toast_template) {
    engine::Log::Error("[GameManager] The toast template \"Prefab/Toast\" is missing; toast not shown: " + toastMessage);
    return;
  }
  _toast = world.Instantiate(*toast_template, canvas ? &canvas->transform() : nullptr);
  // The message goes into the Text of the template's first child; without such a child the toast
  // appears with its own content.
  if (_toast->transform().childCount() > 0)
    if (auto label = _toast->transform().GetChild(0).gameObject().GetComponent<engine::Text>())
      label->text = toastMessage;
}

void GameManager::NotEnoughCoinToast() { MakeToast("Not Enough Coin!"); }

void GameManager::Play_Click_Sound() {
  if (SoundManager::inst) SoundManager::inst->Play("Click");
}

void GameManager::Show_Free_Coin_PopUp() {
  if (loadingPanel && loadingPanel->activeSelf()) return;
  Show_Popup(Popup::FreeCoinPopUp, false);
}

void GameManager::Show_Shop_Screen() { Show_Popup(Popup::FreeCoinPopUp, true); }

bool GameManager::IS_SplashScreenEnable() const { return splashScreen && splashScreen->activeSelf(); }

// --- Rating gate

void GameManager::Show_Rate_Popup() {
  // Counted before the tests, so calls made offline bring the prompt nearer too: a count of 3
  // still ends here, 4 goes on.
  ++ratePopUpLevel;
  if (!Online() || GeneralDataManager::userGiveRating() || ratePopUpLevel < 4) return;
  const auto now = engine::WallClock::Now();
  // With no date stored yet, yesterday is written. The difference below is then 1 day, under the
  // required 3, so the first prompt waits about two more days.
  if (!PrefManager::HasKey(pref_keys::LastRateShowDate))
    PrefManager::SetString(pref_keys::LastRateShowDate, FormatStoredDate(now - std::chrono::hours(24)));
  const std::string stored = PrefManager::GetString(pref_keys::LastRateShowDate, "");
  if (!stored.empty()) {
    if (const auto last = ParseStoredDate(stored)) {
      // Whole days, rounded toward zero: 71 hours give 2 and hold the prompt back, 72 give 3 and
      // let it through. Taking the absolute value means a stored date in the future, as after the
      // clock was set back, is judged by its distance too.
      const auto days = std::chrono::duration_cast<std::chrono::hours>(now - *last).count() / 24;
      if ((days < 0 ? -days : days) < 3) return;
    } else {
      // A date in a form we no longer read counts as long ago; the prompt may show.
      engine::Log::Warning("[GameManager] \"LastRateShowDate\" holds an unreadable date \"" + stored +
                           "\"; treating it as long ago");
    }
  }
  PrefManager::SetString(pref_keys::LastRateShowDate, FormatStoredDate(now));
  Show_Popup(Popup::RateUsPopUp, false);
}

// --- Per frame

void GameManager::UpdateNoInternetNotice() {
  if (!noInternetPopUp) return;
  const bool offline = !Online();
  // Compared first so that SetActive runs when reachability changes, not each frame.
  if (noInternetPopUp->activeSelf() != offline) noInternetPopUp->SetActive(offline);
}

// The order of the checks is a priority: a visible loading panel makes the key do nothing, then
// come the ad loader panel, the open popup and last the screen. True means a panel or popup took
// the key, and Update ends there; the screen cases return false even after acting.
bool GameManager::RouteBackKey() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Back) && !engine::Input::GetKeyDown(engine::KeyCode::Escape))
    return false;
  if (loadingPanel && loadingPanel->activeSelf()) return false;
  if (adLoaderPanel && adLoaderPanel->activeSelf()) {
    adLoaderPanel->SetActive(false);
    return true;
  }
  engine::World& world = gameObject().world();
  if (GeneralDataManager::ActivePopUpObj) {
    const auto& list = OpenList();
    // An object can be active while the list is empty; Empty then stands in for the kind, and
    // without a back action of its own the popup is simply hidden.
    const Popup top = list.empty() ? Popup::Empty : list.back();
    CheckPopupKind(top);
    const PopupEntry* entry = FindPopup(popupTable, top);
    if (entry && entry->onBackKey)
      entry->onBackKey(world);
    else
      Hide_Popup();
    return true;
  }
  switch (GeneralDataManager::CurrentScreen) {
    case Screen::GamePlay:
      if (playHooks.gamePlayBackKey) playHooks.gamePlayBackKey();
      break;
    case Screen::Home: Show_Popup(Popup::ExitPopUp, true); break;
    case Screen::Empty: break;
  }
  return false;
}

void GameManager::Update() {
  UpdateNoInternetNotice();
  if (RouteBackKey()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) TakeScreenshot();
}

// --- The level in play

engine::Routine GameManager::GameOver(float time, GameOverReason reason) {
  const auto& list = OpenList();
  // isGameStart is cleared before the wait below, so a second call during the delay ends here and
  // the first reason stands.
  if (std::find(list.begin(), list.end(), Popup::GameOver) != list.end() || !isGameStart) co_return;
  isGameStart = false;
  gameOverReason = reason;
  engine::Log::Info("[GameManager] " + LevelResultLine(false));
  Stop_Car_Sounds();
  if (playHooks.dropSelectedCar) playHooks.dropSelectedCar();
  // The play this routine ends; a reload during the wait replaces it.
  const auto current_play = [] { return playHooks.currentPlay ? playHooks.currentPlay() : engine::Ref<engine::Object>(); };
  const engine::Ref<engine::Object> play = current_play();
  co_await engine::WaitForSeconds{time};
  // The reference is empty if the play was destroyed during the wait, and also if no currentPlay
  // hook was set; in both cases no popup is shown.
  if (!play || !(current_play() == play.Get())) {
    engine::Log::Info("[GameManager] Game over dropped: the play it ended was replaced");
    co_return;
  }
  if (playHooks.stopCarsForGameOver) playHooks.stopCarsForGameOver();
  Show_Popup(Popup::GameOver, true);
  // Leaves CurrentScreen at Empty, so a later Show_Screen for GamePlay is not turned away as the
  // screen already showing.
  Hide_Screen();
}

// The number is shown one higher than it is stored, stopping at the int limit. A stored 4, lost
// after 1 move and 12.34 seconds, reads "Level 5 lost: 1 move, 12.3 s".
std::string GameManager::LevelResultLine(bool won) const {
  const char* what = challengeType == CurrentChallengeType::BossChallenge ? "Boss challenge " : "Level ";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(playSeconds));
  return what + std::to_string(SaturatingAdd(GetCurrentChallengeTypeCurrentNumber(), 1)) + (won ? " won: " : " lost: ") +
         std::to_string(movesUsed) + (movesUsed == 1 ? " move, " : " moves, ") + seconds + " s";
}

void GameManager::LevelCompleteNextButtonClick() {
  const int n = GetCurrentChallengeTypeCurrentNumber();
  // The n > 0 test is needed because 0 is a multiple of the interval too and would offer a boss
  // challenge before any level number has been reached.
  if (challengeType == CurrentChallengeType::Level && n > 0 && n % CommonGameData::BossChallengeInterval == 0) {
    Show_Popup(Popup::BossChallengeStart, true);
    return;
  }
  // Goes back to the type selected before the boss challenge, and does so before resetLevel so
  // that the reset already sees it.
  if (challengeType == CurrentChallengeType::BossChallenge) challengeType = lastSelectedTypeOnBossChallengeStart;
  if (playHooks.resetLevel) playHooks.resetLevel();
}

int GameManager::GetCurrentChallengeTypeCurrentNumber() const {
  switch (challengeType) {
    case CurrentChallengeType::Level: return CommonGameData::LevelNumber();
    case CurrentChallengeType::BossChallenge: return CommonGameData::BossChallengeNumber();
  }
  throw std::out_of_range("CurrentChallengeType has no value " + std::to_string(static_cast<int>(challengeType)));
}

void GameManager::Set_BossChallenge_Data(int challengeNumber, bool giantChallenge, int reward) {
  currentBossChallengeNumber = challengeNumber;
  levelOrChallengeCompleteReward = reward;
  isGiantBossChallenge = giantChallenge;
}

void GameManager::Set_Challenge_Data(int challengeNumber) { currentChallengeNumber = challengeNumber; }

void GameManager::Stop_Car_Sounds() {
  if (!SoundManager::inst) return;
  SoundManager::inst->Stop("CarDrift");
  SoundManager::inst->Stop("CarEngine");
}

// Minutes wrap at 60 and hours are dropped: 3725 gives "02:05".
std::string GameManager::Int_To_Minute_Second_Time(int value) {
  const int minutes = (value / 60) % 60, seconds = value % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

// Hours wrap at 24: 90061 seconds, a day and 1:01:01, give "01:01:01".
std::string GameManager::Int_To_Hour_Minute_Second_Time(int value) {
  const int hours = (value / 3600) % 24, minutes = (value / 60) % 60, seconds = value % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  return text;
}

void GameManager::Set_Remaining_Time(engine::Text& label, engine::WallClock::TimePoint target) {
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(target - engine::WallClock::Now()).count();
  // Hours do not wrap here, so a target 30 hours away reads "30 : 00 : 00".
  const long long hours = left / 3600, minutes = (left / 60) % 60, seconds = left % 60;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", hours, minutes, seconds);
  label.text = text;
}

// Rounds the corners of a path. Each three neighbouring key points give a quadratic Bezier curve
// from the midpoint of a and b to the midpoint of b and c, with b as control point, so
// neighbouring curves meet at a shared midpoint. Four key points with points = 5 give 1 + 2 * 5 +
// 1 = 12 positions.
std::vector<engine::Vector3> GameManager::Generate_Points(const std::vector<engine::Vector3>& keyPoints, int points) {
  std::vector<engine::Vector3> path;
  if (keyPoints.empty()) return path;
  path.push_back(keyPoints.front());
  // Written as i + 2 < size because size - 2 would wrap around for a single key point; one or two
  // key points skip the loop.
  for (std::size_t i = 0; i + 2 < keyPoints.size(); ++i) {
    const engine::Vector3 a = keyPoints[i], b = keyPoints[i + 1], c = keyPoints[i + 2];
    for (int k = 0; k < points; ++k) {
      // t stops short of 1, since the next curve starts at that same midpoint and would repeat it.
      const float t = static_cast<float>(k) / static_cast<float>(points);
      path.push_back((a + b) / 2 * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + (b + c) / 2 * (t * t));
    }
  }
  path.push_back(keyPoints.back());
  return path;
}

std::string GameManager::TakeScreenshot() {
  const auto folder = ScreenshotFolder();
  std::error_code error;
  // With the error argument a failure does not throw; it goes unreported here, and the result of
  // Capture decides.
  std::filesystem::create_directories(folder, error);
  const auto path = NextScreenshotPath(folder, engine::Screen::width(), engine::Screen::height(), number);
  // Raised before the capture, so a failed attempt, which returns an empty string, uses up its
  // number as well.
  ++number;
  if (!engine::ScreenCapture::Capture(path.string())) return {};
  engine::Log::Info("[GameManager] Screenshot saved: " + path.string());
  return path.string();
}

engine::Routine GameManager::Set_Temporary_Gravity() {
  // Twenty times the 9.81 that Reset_Gravity restores; that is a fixed value, not the gravity
  // found on entry.
  engine::Physics::SetGravity({0, -196.2f, 0});
  co_await engine::WaitForSeconds{3.0f};
  Reset_Gravity();
}

void GameManager::Reset_Gravity() { engine::Physics::SetGravity({0, -9.81f, 0}); }
