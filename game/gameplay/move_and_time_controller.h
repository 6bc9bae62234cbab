#pragma once
// The moves line and, in a giant boss challenge, the countdown of one gameplay-screen layout.
// The targets themselves live on the game manager; this shows and lowers them.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class MoveAndTimeController : public engine::Component {
 public:
  // Set on the screen's template; the level layout has no timer label.
  void SetLabels(engine::Ref<engine::Text> moveText, engine::Ref<engine::Text> timerText);

  void Set_TargetMoves(int moves);
  // "{moves} {MOVES}": the number first in every language.
  void Set_MoveText();
  void Set_TimerText(int seconds);
  // mm:ss of the seconds left, when there is a timer label.
  void Set_TimeText();

  // One move off; at none left the out-of-moves check starts.
  void Decrease_Move();
  // Starts the countdown unless it runs.
  void StartDecrease_Time();
  // Takes one second off now and then every second.
  void Start_CountDown();
  void Stop_CountDown();
  // One second off; at none left the out-of-time game over is asked for (again each tick).
  void Decrease_Time();

  bool IsCountingDown() const { return _isDecreaseTime; }

 protected:
  void Awake() override;
  void OnEnable() override;
  // The countdown stops with its panel: a panel switched on again starts from one tick.
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Ref<engine::Text> moveText, timerText;
  bool _isDecreaseTime = false;
};
