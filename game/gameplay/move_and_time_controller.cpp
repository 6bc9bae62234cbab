/*
 * Shows the moves and seconds left and lowers them, keeping both numbers on the game manager so
 * that the labels are only a view of them. Each setter writes the manager's value and then redraws
 * its label; a missing label skips the drawing, not the count. The countdown is a named repeating
 * call, and _isDecreaseTime tells whether it was started. Reaching zero moves is passed to the
 * gameplay screen, reaching zero seconds to the manager's game-over routine.
 */
#include "game/gameplay/move_and_time_controller.h"

#include <string>

#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/text/localization_manager.h"

namespace {
constexpr float kTickSeconds = 1;  // one second off per tick

void AskForGameOver(GameOverReason reason) {
  constexpr float kGameOverDelay = 0.1f;  // seconds
  // The routine is started on the manager, not on this component, so its delay is not tied to this
  // panel.
  if (auto manager = GameManager::Instance) manager->StartRoutine(manager->GameOver(kGameOverDelay, reason));
}
}  // namespace

void MoveAndTimeController::Awake() { RegisterMethod("Decrease_Time", [this] { Decrease_Time(); }); }

void MoveAndTimeController::OnEnable() { _isDecreaseTime = false; }

void MoveAndTimeController::OnDisable() { Stop_CountDown(); }

void MoveAndTimeController::SetLabels(engine::Ref<engine::Text> moves, engine::Ref<engine::Text> timer) {
  moveText = std::move(moves);
  timerText = std::move(timer);
}

void MoveAndTimeController::Set_TargetMoves(int moves) {
  if (GameManager::Instance) GameManager::Instance->targetMoves = moves;
  Set_MoveText();
}

void MoveAndTimeController::Set_MoveText() {
  if (!moveText || !GameManager::Instance) return;
  moveText->text = std::to_string(GameManager::Instance->targetMoves) + " " + LocalizationManager::Translate("MOVES");
}

void MoveAndTimeController::Set_TimerText(int seconds) {
  if (GameManager::Instance) GameManager::Instance->targetTime = seconds;
  Set_TimeText();
}

void MoveAndTimeController::Set_TimeText() {
  if (!timerText || !GameManager::Instance) return;
  timerText->text = GameManager::Int_To_Minute_Second_Time(GameManager::Instance->targetTime);
}

// With 1 move left, the count drops to 0, the label is redrawn and the out-of-moves check starts
// in the same call. A further call at 0 lowers nothing but asks for the check again.
void MoveAndTimeController::Decrease_Move() {
  const auto game = GameManager::Instance;
  if (!game) return;
  if (game->targetMoves > 0) {
    --game->targetMoves;
    Set_MoveText();
  }
  if (game->targetMoves <= 0)
    if (auto screen = GamePlayController::Instance()) screen->Start_For_OutOfMove_GameOver();
}

void MoveAndTimeController::StartDecrease_Time() {
  if (!_isDecreaseTime) Start_CountDown();
}

void MoveAndTimeController::Start_CountDown() {
  _isDecreaseTime = true;
  CancelInvoke("Decrease_Time");  // never two ticks at once
  // The zero delay makes the first tick come at once: from 3 seconds, the ticks at 0, 1 and 2 s
  // leave 2, 1 and 0.
  InvokeRepeating("Decrease_Time", 0, kTickSeconds);
}

void MoveAndTimeController::Stop_CountDown() {
  _isDecreaseTime = false;
  CancelInvoke("Decrease_Time");
}

void MoveAndTimeController::Decrease_Time() {
  const auto game = GameManager::Instance;
  if (!game) return;
  if (game->targetTime > 0) {
    --game->targetTime;
    Set_TimeText();
  }
  if (game->targetTime <= 0) AskForGameOver(GameOverReason::OutOfTime);
}
