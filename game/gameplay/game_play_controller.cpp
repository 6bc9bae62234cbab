#include "game/gameplay/game_play_controller.h"

#include <stdexcept>

#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/state/common_game_data.h"

void GamePlayController::Awake() {
  SingletonComponent::Awake();
  RegisterMethod("CloseThisScreen", [this] { CloseThisScreen(); });
}

void GamePlayController::Start() {
  // The level and moves labels are set here once the screen has them.
  if (GameManager::Instance) GameManager::Instance->isGameStart = true;
}

void GamePlayController::Reset_Level() {
  if (GameManager::Instance) GameManager::Instance->isGameStart = true;
}

namespace {
// Moves count in a level past the unlimited ones and in a boss challenge that is not giant.
bool MovesCount(const GameManager& game) {
  if (game.challengeType == CurrentChallengeType::Level) return CommonGameData::LevelNumber() > game.startMoveInLevel;
  return !game.isGiantBossChallenge;
}
}  // namespace

void GamePlayController::Check_Move_And_Time() {
  const auto game = GameManager::Instance;
  if (!game) return;
  if (MovesCount(*game) && game->targetMoves > 0) {
    --game->targetMoves;
    // The moves line and the out-of-moves game over follow the count here.
  }
  game->isGameStart = true;
  // A giant boss challenge's countdown starts here.
}

// Nothing to stop until the countdown exists.
void GamePlayController::Check_Stop_Time_CountDown() {}

void GamePlayController::OnEscape() {
  if (GameManager::Instance && GameManager::Instance->challengeType == CurrentChallengeType::BossChallenge)
    ScreenBossChallenge_Home_button_Click();
  else
    Pause_button_Click();
}

void GamePlayController::Pause_button_Click() {
  if (GameManager::Instance) GameManager::Instance->Show_Screen(GeneralDataManager::Screen::Home, true);
}

void GamePlayController::ScreenBossChallenge_Home_button_Click() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
}

void GamePlayController::CloseThisScreen() { gameObject().world().Destroy(gameObject()); }

const std::vector<std::shared_ptr<engine::Sprite>>& GamePlayController::GetEmojiPack(EmojiCarType emojiCarType) const {
  switch (emojiCarType) {
    case EmojiCarType::InsideCar: return insideCarEmoji;
    case EmojiCarType::WaitCar: return waitCarEmoji;
    case EmojiCarType::OutSideCar: return outsideCarEmoji;
  }
  throw std::out_of_range("emojiCarType");
}
