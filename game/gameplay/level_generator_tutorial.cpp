// The level builder's part in the first-level tutorial and the hint walk-through.
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/first_level_tutorial.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/hint_controller.h"
#include "game/gameplay/level_generator.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"

// The two names let messages reach these methods, so they must match the senders' spelling
// exactly.
void LevelGenerator::Awake() {
  SingletonComponent::Awake();
  RegisterMethod("CheckForLevelTutorial", [this] { CheckForLevelTutorial(); });
  RegisterMethod("UnlockCarRemoveHint", [this] { UnlockCarRemoveHint(); });
}

void LevelGenerator::CheckForLevelTutorial() {
  // Level numbers start at 0 here, so only the very first ordinary level passes; a missing game
  // manager also ends the check quietly.
  const auto game = GameManager::Instance;
  if (!game || game->challengeType != CurrentChallengeType::Level || CommonGameData::LevelNumber() != 0) return;
  // Asked again when the screen comes back after Home, and by the build's end after a reload.
  if (GetComponent<FirstLevelTutorial>()) return;
  isTutorial = true;
  gameObject().AddComponent<FirstLevelTutorial>();
}

void LevelGenerator::CheckForUnlockChallengeTutorial() {
  const auto general = GeneralDataManager::Instance;
  // Unlike the level number above, this one is compared with 1. The saved flag keeps the
  // walk-through from starting by itself a second time.
  if (ChallengeDataManager::UnblockChallengeNumber() == 1 && general && !general->isUnlockCarTutorialShowed())
    UnlockCarGive_Hint();
}

void LevelGenerator::UnlockCarGive_Hint() {
  GamePlayManager::ResetLevelInGamePlay(gameObject().world());
  isHintTutorial = true;
  // The flag is set as the walk-through begins, not when it ends, so one that is left halfway
  // still counts as shown.
  if (GeneralDataManager::Instance) GeneralDataManager::Instance->SetIsUnlockCarTutorialShowed(true);
  if (!GetComponent<HintController>()) gameObject().AddComponent<HintController>();
}

void LevelGenerator::UnlockCarRemoveHint() {
  if (auto hint = GetComponent<HintController>()) gameObject().world().Destroy(*hint);
}

void LevelGenerator::CheckForLevelTutorialAfterBuild() {
  // Asking twice does no harm: CheckForLevelTutorial returns early once the tutorial component is
  // on this object.
  if (GamePlayController::Exists()) CheckForLevelTutorial();
}
