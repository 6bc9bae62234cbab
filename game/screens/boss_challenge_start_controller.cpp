/*
 * Presents the boss-challenge offer and turns the answer into game state followed by a level
 * reset. Start fetches the reward once and keeps it in _reward, so the amount on the label is the
 * amount Play hands to the game manager. Play and Skip both settle the challenge type before they
 * call Reset_Level, and both use ReturnType to find the kind to go back to after a boss.
 */
#include "game/screens/boss_challenge_start_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/base/saturating.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

namespace {
using GameLanguage = GeneralDataManager::GameLanguage;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The kind to come back to after the boss: never a boss challenge itself, or every Next after
// the boss would replay it.
CurrentChallengeType ReturnType(const GameManager& game) {
  if (game.challengeType != CurrentChallengeType::BossChallenge) return game.challengeType;
  // Reached only while a boss challenge is current. A remembered Level is returned as it is; a
  // remembered BossChallenge falls back to Level.
  return game.lastSelectedTypeOnBossChallengeStart == CurrentChallengeType::BossChallenge
             ? CurrentChallengeType::Level
             : game.lastSelectedTypeOnBossChallengeStart;
}
}  // namespace

void BossChallengeStartController::Start() {
  _reward = CommonGameData::GetBossChallengeReward();
  const GameLanguage language = GeneralDataManager::SelectedLanguage();
  if (language == GameLanguage::French && rewardText && GameManager::Instance)
    rewardText->font = {GameManager::Instance->Arial};
  SetText(rewardText, LocalizationManager::Translate("REWARD"));
  SetText(PlayText, LocalizationManager::Translate("PLAY"));
  SetText(skipButtonText, LocalizationManager::Translate("SKIP"));
  SetText(coinText, "+" + std::to_string(_reward));

  const bool french = language == GameLanguage::French, hebrew = language == GameLanguage::Hebrew;
  if (Theme) Theme->sprite = french ? themeFrench : hebrew ? themHebrew : themeEnglish;
  if (BossHeader) {
    BossHeader->sprite = french ? bossFrench : hebrew ? bossHebrew : bossEnglish;
    // Comes after the sprite is assigned, because the native size is that of the sprite in place.
    BossHeader->SetNativeSize();
  }
}

void BossChallengeStartController::PlayButtonClick() {
  const auto game = GameManager::Instance;
  if (!game) return;
  if (game->challengeType == CurrentChallengeType::BossChallenge)
    engine::Log::Warning("[BossChallengeStartController] Offer played during a boss challenge; the game returns to "
                         "levels after it");
  // Has to come before challengeType is overwritten below: ReturnType reads the current kind, and
  // would otherwise see the boss challenge instead of the kind being left.
  game->lastSelectedTypeOnBossChallengeStart = ReturnType(*game);
  const int number = SaturatingAdd(CommonGameData::BossChallengeNumber(), 1);
  CommonGameData::SetBossChallengeNumber(number);
  game->challengeType = CurrentChallengeType::BossChallenge;
  // The second argument is true when the number is a multiple of the interval: with an interval of
  // 5 it would be true for 5 and 10 and false for 6. The interval must not be zero.
  game->Set_BossChallenge_Data(number, number % CommonGameData::GiantBossChallengeInterval == 0, _reward);
  // The reload builds the boss record of the new number under a new gameplay screen.
  GamePlayManager::Reset_Level();
}

void BossChallengeStartController::SkipButton() {
  const auto game = GameManager::Instance;
  if (!game) return;
  switch (game->challengeType) {
    // An ordinary level needs no change of kind; the reset below is enough.
    case CurrentChallengeType::Level: break;
    case CurrentChallengeType::BossChallenge:
      // Offered after a boss challenge: skipping it goes back to the kind played before the boss.
      game->challengeType = ReturnType(*game);
      break;
    default:
      // Kinds other than the two above throw before the reset, so the game state is left as it
      // was.
      throw std::out_of_range("CurrentChallengeType has no value " +
                              std::to_string(static_cast<int>(game->challengeType)));
  }
  GamePlayManager::Reset_Level();
}

void BossChallengeStartController::ThemeButton() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::ThemeSelection, false);
}

void BossChallengeStartController::HomeButton() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}
