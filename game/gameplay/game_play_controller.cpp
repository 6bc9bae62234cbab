/*
 * Drives the gameplay screen: it chooses the layout for a level or a boss challenge, fills its
 * labels and counters, and turns swipes and button presses into calls on the game manager. Most
 * methods read the shared GameManager instance first and do nothing without it. Its challengeType
 * and isGiantBossChallenge decide which counters apply, and its isGameStart says whether play is
 * on. StartPlay sets that flag at once or leaves it to Update when a popup is open. The
 * out-of-moves check runs as a repeating call by name until it is cancelled or the screen goes.
 */
#include "game/gameplay/game_play_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/input/input.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/base/saturating.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

namespace {
constexpr float kOutOfMovesCheckSeconds = 0.2f;  // between out-of-moves checks
constexpr float kGameOverDelay = 0.1f;           // seconds from the ask to the game over's popup

using CarState = VehicleController::CarState;
using GameLanguage = GeneralDataManager::GameLanguage;

bool IsLevel(const GameManager& game) { return game.challengeType == CurrentChallengeType::Level; }

// Moves count in a level past the unlimited ones and in a boss challenge that is not giant.
bool MovesCount(const GameManager& game) {
  // The comparison is strict: with startMoveInLevel at 5, level number 5 is still unlimited and 6
  // is the first to count moves. Set_Move_Time_Data uses the same test to choose the panel, so the
  // two must change together.
  if (IsLevel(game)) return CommonGameData::LevelNumber() > game.startMoveInLevel;
  return !game.isGiantBossChallenge;
}

bool GiantBossChallenge(const GameManager& game) { return !IsLevel(game) && game.isGiantBossChallenge; }

// Whether any car of the level in play is in one of the states.
template <class... States>
bool AnyCarIn(States... states) {
  const auto builder = LevelGenerator::Instance();
  if (!builder) return false;
  const auto& cars = builder->vehicleControllers;
  // Empty references in the list are skipped, and a car matches when its state equals at least one
  // of the arguments.
  return std::any_of(cars.begin(), cars.end(), [&](const engine::Ref<VehicleController>& car) {
    return car && ((car->_currentCarState == states) || ...);
  });
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void UseFrenchFont(const engine::Ref<engine::Text>& label) {
  if (label && GameManager::Instance && GeneralDataManager::SelectedLanguage() == GameLanguage::French)
    label->font = {GameManager::Instance->Arial};
}
}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------

void GamePlayController::Awake() {
  SingletonComponent::Awake();
  // These strings are the names by which the methods are reached from messages and timed calls.
  // "Is_GameOver" must stay the same as in InvokeRepeating, IsInvoking and CancelInvoke below.
  RegisterMethod("CloseThisScreen", [this] { CloseThisScreen(); });
  RegisterMethod("Set_Move_Time_Data", [this] { Set_Move_Time_Data(); });
  RegisterMethod("Is_GameOver", [this] { Is_GameOver(); });
}

void GamePlayController::OnEnable() {
  // The builder switches the first-level tutorial on in the first level.
  if (auto builder = LevelGenerator::Instance()) builder->CheckForLevelTutorial();
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::TalkPopUp, true);
  if (SoundManager::inst && SoundManager::isSoundEffectsOn()) SoundManager::inst->Play("Bg", true, 0);
}

void GamePlayController::Start() {
  StartPlay();
  SetLevelUi();
}

// WantsUpdate returns _playWaitsForPopup, so this is needed only between a StartPlay that found a
// popup open and the moment play is released.
void GamePlayController::Update() {
  if (GeneralDataManager::ActivePopUpObj) return;
  // The tap that closed the dialogue ends before the lot takes presses.
  if (engine::Input::GetPointer() || engine::Input::GetPointerUp()) return;
  _playWaitsForPopup = false;
  if (GameManager::Instance) GameManager::Instance->isGameStart = true;
}

void GamePlayController::Reset_Level() {
  SetLevelUi();
  StartPlay();
}

void GamePlayController::StartPlay() {
  const auto game = GameManager::Instance;
  if (!game) return;
  _playWaitsForPopup = static_cast<bool>(GeneralDataManager::ActivePopUpObj);
  // Comes after the flag is set, because WantsUpdate reads that flag.
  WantsUpdateChanged();
  game->isGameStart = !_playWaitsForPopup;
}

// --- Labels and targets ------------------------------------------------------------------

void GamePlayController::SetLevelUi() {
  const auto game = GameManager::Instance;
  if (!game) return;
  const bool level = IsLevel(*game);
  // The two roots get opposite values, so one layout is shown and the other hidden whichever was
  // active before.
  SetActive(_parts.screenLevel, level);
  SetActive(_parts.screenBossChallenge, !level);
  if (!level) {
    UseFrenchFont(_parts.bossChallengeText);
    if (_parts.bossChallengeText) _parts.bossChallengeText->text = LocalizationManager::Translate("BOSS_CHALLENGE");
  } else {
    const std::string word = LocalizationManager::Translate("LEVEL");
    // The stored number is one below the number shown: 4 reads as level 5. The saturating add
    // keeps the largest possible number from overflowing.
    const std::string number = std::to_string(SaturatingAdd(CommonGameData::LevelNumber(), 1));
    // Both labels are filled although just one of their panels is shown, as Set_Move_Time_Data
    // makes that choice afterwards.
    for (const auto& label : {_parts.onlyLevelLevelText, _parts.moveLevelLevelText}) {
      UseFrenchFont(label);
      if (label) label->text = word + " " + number;
    }
    // Hebrew labels are laid out left to right from display order: the number goes first.
    if (_parts.onlyLevelLevelText && GeneralDataManager::SelectedLanguage() == GameLanguage::Hebrew)
      _parts.onlyLevelLevelText->text = number + word + " ";
  }
  Set_Move_Time_Data();
}

engine::Ref<MoveAndTimeController> GamePlayController::GetMoveTimeController() const {
  if (!GameManager::Instance) return {};
  return IsLevel(*GameManager::Instance) ? _parts.levelMoveTimeController : _parts.challengeMoveTimeController;
}

void GamePlayController::Set_Move_Time_Data() {
  const auto counters = GetMoveTimeController();
  const auto game = GameManager::Instance;
  if (!counters || !game) return;
  if (IsLevel(*game)) {
    const bool limited = CommonGameData::LevelNumber() > game->startMoveInLevel;
    SetActive(_parts.screenLevelMoveObj, limited);
    SetActive(_parts.screenLevelOnlyLevelObj, !limited);
    // An unlimited level has no move target to show, so its counter is left as it was.
    if (!limited) return;
  }
  counters->Set_TargetMoves(game->targetMoves);
  // What follows concerns the boss panel only: it shows either the moves text or the timer, and
  // the timer gets its target time just for a giant boss.
  if (IsLevel(*game)) return;
  SetActive(_parts.screenBossChallengeMoveTextObj, !game->isGiantBossChallenge);
  SetActive(_parts.screenBossChallengeTimerObject, game->isGiantBossChallenge);
  if (game->isGiantBossChallenge) counters->Set_TimerText(game->targetTime);
}

// --- Moves and time ----------------------------------------------------------------------

void GamePlayController::Check_Move_And_Time() {
  const auto game = GameManager::Instance;
  if (!game) return;
  // A giant boss challenge and an unlimited level skip the decrease but still go on to
  // StartCountDown, which marks play as started.
  if (MovesCount(*game))
    if (auto counters = GetMoveTimeController()) counters->Decrease_Move();
  StartCountDown();
}

void GamePlayController::StartCountDown() {
  const auto game = GameManager::Instance;
  if (!game) return;
  game->isGameStart = true;
  if (GiantBossChallenge(*game))
    if (auto counters = GetMoveTimeController()) counters->StartDecrease_Time();
}

void GamePlayController::Check_Stop_Time_CountDown() {
  const auto game = GameManager::Instance;
  // A single car still in the OnField state keeps the clock running. Without a builder AnyCarIn
  // returns false, so the countdown is stopped then too.
  if (!game || !GiantBossChallenge(*game) || AnyCarIn(CarState::OnField)) return;
  if (auto counters = GetMoveTimeController()) counters->Stop_CountDown();
}

void GamePlayController::Start_For_OutOfMove_GameOver() {
  // The test keeps a second call from adding another repeating check beside the one already
  // running.
  if (!IsInvoking("Is_GameOver")) InvokeRepeating("Is_GameOver", 0, kOutOfMovesCheckSeconds);
}

void GamePlayController::Is_GameOver() {
  // While a car is still on its way out, the decision is left to the next check, 0.2 s later.
  if (AnyCarIn(CarState::OnPath, CarState::Exit)) return;
  const auto game = GameManager::Instance;
  // The routine is started on the game manager instead of this screen, so it is not tied to the
  // life of the screen's object. With isGameStart false, nothing is started.
  if (game && game->isGameStart) game->StartRoutine(game->GameOver(kGameOverDelay, GameOverReason::OutOfMoves));
}

// --- Buttons -----------------------------------------------------------------------------

void GamePlayController::Reset_button_Click() {
  if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
  // The countdown of this attempt ends here, not when the reload replaces the screen.
  for (const auto& counters : {_parts.levelMoveTimeController, _parts.challengeMoveTimeController})
    if (counters) counters->Stop_CountDown();
  // A check left running could still ask for a game over on the attempt that is being given up.
  CancelInvoke("Is_GameOver");
  GamePlayManager::Reset_Level();
}

void GamePlayController::Pause_button_Click() {
  if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
  if (GameManager::Instance) GameManager::Instance->Show_Screen(GeneralDataManager::Screen::Home, true);
}

void GamePlayController::ScreenBossChallenge_Home_button_Click() {
  if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
  // Set before the scene change, so that from here on code that asks for the challenge type, such
  // as IsLevel, sees a level.
  if (GameManager::Instance) GameManager::Instance->challengeType = CurrentChallengeType::Level;
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

void GamePlayController::HintButtonClick() {
  if (!GamePlayManager::CanPressAnyButtonIn_GamePlay()) return;
  const auto builder = LevelGenerator::Instance();
  // In the hint tutorial the button acts on the level builder directly. Otherwise, and also when
  // there is no builder, it opens the popup.
  if (builder && builder->isHintTutorial)
    builder->UnlockCarRemoveHint();
  else if (GameManager::Instance)
    GameManager::Instance->Show_Popup(GeneralDataManager::Popup::HintBuyPopUp, true);
}

// Without a game manager this takes the Pause branch, which checks for the manager itself and then
// shows nothing. Both branches also keep their own test of whether buttons may be pressed.
void GamePlayController::OnEscape() {
  if (GameManager::Instance && !IsLevel(*GameManager::Instance))
    ScreenBossChallenge_Home_button_Click();
  else
    Pause_button_Click();
}

void GamePlayController::CloseThisScreen() { gameObject().world().Destroy(gameObject()); }

// The result refers to a member of this screen, so it must not be kept after the screen is
// destroyed.
const std::vector<std::shared_ptr<engine::Sprite>>& GamePlayController::GetEmojiPack(EmojiCarType emojiCarType) const {
  switch (emojiCarType) {
    case EmojiCarType::InsideCar: return insideCarEmoji;
    case EmojiCarType::WaitCar: return waitCarEmoji;
    case EmojiCarType::OutSideCar: return outsideCarEmoji;
  }
  // Reached only by a value outside the three kinds, such as one cast from the integer 3.
  throw std::out_of_range("emojiCarType");
}
