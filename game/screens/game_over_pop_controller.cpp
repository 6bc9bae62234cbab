/*
 * Fills the game-over popup from two facts held by GameManager, the challenge type and the reason
 * for the loss, and turns its buttons into game flow. Start writes the labels through
 * Set_Ui_And_Data and then picks the header picture. WatchButtonReward branches on the same two
 * facts: it either resumes play with a new target, moves to the next level or reloads the boss.
 * The remaining buttons hand over to GamePlayManager, SceneController or GameManager.
 */
#include "game/screens/game_over_pop_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/base/saturating.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

namespace {
using GameLanguage = GeneralDataManager::GameLanguage;
using Screen = GeneralDataManager::Screen;

// Without a GameManager the popup behaves as for an ordinary level, and Reason falls back to
// HitPerson, so the labels can still be filled.
bool InLevel() {
  return !GameManager::Instance || GameManager::Instance->challengeType == CurrentChallengeType::Level;
}
GameOverReason Reason() {
  return GameManager::Instance ? GameManager::Instance->gameOverReason : GameOverReason::HitPerson;
}
void UseFrenchFont(const engine::Ref<engine::Text>& label) {
  if (label && GameManager::Instance && GeneralDataManager::SelectedLanguage() == GameLanguage::French)
    label->font = {GameManager::Instance->Arial};
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void GameOverPopController::Awake() {
  // The method is reached by this string, so renaming it here means renaming it wherever the
  // message is sent.
  RegisterMethod("PlayWatchVideoButtonHighlightAnim", [this] { PlayWatchVideoButtonHighlightAnim(); });
}

void GameOverPopController::Start() {
  if (SoundManager::inst) SoundManager::inst->Play("GameOver");
  Set_Ui_And_Data();
  UseFrenchFont(levelText);
  if (challengeTextObj)
    if (auto label = challengeTextObj->GetComponentInChildren<engine::Text>(true))
      label->text = LocalizationManager::Translate("SKIP");
  if (headerImage) {
    const GameLanguage language = GeneralDataManager::SelectedLanguage();
    // Only French and Hebrew have their own branch; every other language value gets the English
    // picture.
    headerImage->sprite = language == GameLanguage::French   ? HeaderFrench
                          : language == GameLanguage::Hebrew ? HeaderHebrew
                                                             : HeaderEnglish;
    // The size is taken after the sprite is assigned, since the pictures for the languages may
    // differ in size.
    headerImage->SetNativeSize();
  }
}

// --- The labels --------------------------------------------------------------------------

void GameOverPopController::Set_Ui_And_Data() {
  Set_Header();
  // An ordinary level lost by hitting a person has no second chance.
  if (InLevel() && Reason() == GameOverReason::HitPerson) SetActive(watchVideoButton, false);
  Set_WatchVideoText();
  SetLevelText();
  SetButton();
}

void GameOverPopController::Set_Header() {
  UseFrenchFont(headerText);
  if (headerText) headerText->text = LocalizationManager::Translate(GetGameOverReasonKey(Reason()));
}

std::string GameOverPopController::GetGameOverReasonKey(GameOverReason reason) {
  switch (reason) {
    case GameOverReason::HitPerson: return "GAME_OVER_HIT_PERSON";
    case GameOverReason::OutOfMoves: return "GAME_OVER_OUT_OF_MOVES";
    case GameOverReason::OutOfTime: return "GAME_OVER_OUT_OF_TIME";
  }
  // Reached only when the value matches none of the cases above, for example a number cast to the
  // enum.
  return "GAME_OVER_UNKNOWN";
}

void GameOverPopController::Set_WatchVideoText() {
  if (!watchVideoText) return;
  // Fixed English captions in every language.
  switch (Reason()) {
    // The captions are built from the same constants that WatchButtonReward puts into the targets,
    // giving "+15 SECOND" and "+5 Moves", so changing a constant changes both.
    case GameOverReason::OutOfTime: watchVideoText->text = "+" + std::to_string(RewardTime) + " SECOND"; break;
    case GameOverReason::OutOfMoves: watchVideoText->text = "+" + std::to_string(RewardMove) + " Moves"; break;
    case GameOverReason::HitPerson: watchVideoText->text = InLevel() ? "SKIP LEVEL" : "RETRY"; break;
  }
}

void GameOverPopController::SetLevelText() {
  if (!levelText) return;
  if (!InLevel()) {
    levelText->text = LocalizationManager::Translate("BOSS_CHALLENGE");
    return;
  }
  const std::string word = LocalizationManager::Translate("LEVEL");
  // The stored number is one behind the label: a stored 4 is shown as level 5. SaturatingAdd takes
  // the place of a plain + 1, which would overflow at the largest int.
  const std::string number = std::to_string(SaturatingAdd(CommonGameData::LevelNumber(), 1));
  // Hebrew labels are laid out left to right from display order: the number goes first.
  levelText->text = GeneralDataManager::SelectedLanguage() == GameLanguage::Hebrew ? number + word + " "
                                                                                     : word + " " + number;
}

void GameOverPopController::SetButton() {
  // The two captions are opposites, so exactly one of them is meant to show; both calls are needed
  // because either object may have been left on by the template.
  SetActive(retryTextObj, InLevel());
  SetActive(challengeTextObj, !InLevel());
}

// --- Buttons -----------------------------------------------------------------------------

void GameOverPopController::WatchButtonReward() {
  const auto game = GameManager::Instance;
  // Leaving before the flag is set means that a press without a GameManager does not use up the
  // second chance.
  if (!game || _secondChanceTaken) return;
  // Set before any screen changes, so a second press cannot grant another reward or skip another
  // level.
  _secondChanceTaken = true;
  SetActive(watchVideoButton, false);
  const GameOverReason reason = game->gameOverReason;
  engine::Log::Info("[GameOverPopController] Second chance after " + GetGameOverReasonKey(reason));
  switch (reason) {
    // The target is assigned, not added to: running out of time sets targetTime to 15 and leaves
    // targetMoves alone. It has to be written before Show_Screen, because the new screen starts
    // play with it.
    case GameOverReason::OutOfTime:
    case GameOverReason::OutOfMoves:
      if (reason == GameOverReason::OutOfTime)
        game->targetTime = RewardTime;
      else
        game->targetMoves = RewardMove;
      // A new gameplay screen over the same board starts play with the new target; this popup
      // (or the dialogue the new screen opens over it) goes.
      game->Show_Screen(Screen::GamePlay, true);
      game->Hide_Popup();
      return;
    case GameOverReason::HitPerson:
      if (InLevel())
        Set_NextLevel();
      else
        Set_RetryChallenge();
      return;
  }
}

void GameOverPopController::Set_RetryChallenge() {
  // Challenge type and boss number are unchanged: the reload builds the same boss again.
  GamePlayManager::Reset_Level();
}

void GameOverPopController::Set_NextLevel() {
  GamePlayManager::Next_Level();
  if (GameManager::Instance) GameManager::Instance->Hide_Popup();
}

// Setting the type back to Level before the reload is what makes this button leave a boss
// challenge; Set_RetryChallenge omits that step in order to stay in it.
void GameOverPopController::Retry_Button() {
  if (GameManager::Instance) GameManager::Instance->challengeType = CurrentChallengeType::Level;
  GamePlayManager::Reset_Level();
}

void GameOverPopController::ThemeButton() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::ThemeSelection, false);
}

void GameOverPopController::HomeButton() {
  // The type is reset before the scene change, so the home scene does not start with a boss
  // challenge still selected.
  if (GameManager::Instance) GameManager::Instance->challengeType = CurrentChallengeType::Level;
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

void GameOverPopController::PlayWatchVideoButtonHighlightAnim() {
  // The opening animator is switched off first so that it does not run alongside the highlight
  // animation.
  if (auto animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (watchVideoButtonHighlight) watchVideoButtonHighlight->Play();
}
