#pragma once
// The gameplay screen shown over the lot while a level is played: the level or boss title,
// the moves left and the countdown, the Reset, Pause, Home and Hint buttons, and the emoji
// art of the collision feedback.
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/base/singleton_component.h"
#include "game/gameplay/emoji_car_type.h"
#include "game/gameplay/move_and_time_controller.h"

class GamePlayController : public SingletonComponent<GamePlayController> {
 public:
  // The screen's parts, made by its template.
  struct Parts {
    engine::Ref<MoveAndTimeController> levelMoveTimeController, challengeMoveTimeController;
    engine::Ref<engine::Text> onlyLevelLevelText, moveLevelLevelText;  // level-only panel, moves panel
    engine::Ref<engine::GameObject> screenLevelMoveObj, screenLevelOnlyLevelObj;
    engine::Ref<engine::Text> bossChallengeText;
    engine::Ref<engine::GameObject> screenBossChallengeMoveTextObj, screenBossChallengeTimerObject;
    engine::Ref<engine::GameObject> screenLevel, screenBossChallenge;  // the two layouts' roots
  };
  void SetParts(Parts parts) { _parts = std::move(parts); }
  const Parts& parts() const { return _parts; }

  // --- Set on the screen's template
  std::shared_ptr<engine::Template> upEmoji;  // the emoji bubble shown over a car
  std::vector<std::shared_ptr<engine::Sprite>> insideCarEmoji, waitCarEmoji, outsideCarEmoji;

  // The layout of the play in progress, its labels, then its targets.
  void SetLevelUi();
  // Shows the game manager's targets; also reached by the message "Set_Move_Time_Data".
  void Set_Move_Time_Data();
  // The boss panel's counters in a boss challenge, the level panel's in a level.
  engine::Ref<MoveAndTimeController> GetMoveTimeController() const;

  // One accepted swipe: counts the move where moves count, then the countdown.
  void Check_Move_And_Time();
  // Play is on; a giant boss challenge's countdown starts unless it runs.
  void StartCountDown();
  // A car's slide ended at the road: in a giant boss challenge the countdown stops once no car
  // is left in the lot.
  void Check_Stop_Time_CountDown();
  // The out-of-moves check now and every 0.2 s until the screen goes.
  void Start_For_OutOfMove_GameOver();
  // Out of moves: once no car is on the road or leaving, the game over (if play is on).
  void Is_GameOver();
  // After a reload into play: the labels again, and play is on once nothing covers the screen.
  void Reset_Level();

  // --- Buttons; each waits for GamePlayManager::CanPressAnyButtonIn_GamePlay.
  void Reset_button_Click();
  void Pause_button_Click();
  void ScreenBossChallenge_Home_button_Click();
  void HintButtonClick();
  // The back key on this screen: the boss Home button in a boss challenge, Pause in a level.
  void OnEscape();
  // Destroys the screen's object; reached by the message "CloseThisScreen".
  void CloseThisScreen();

  // The sprite pack of an emoji kind; throws std::out_of_range naming "emojiCarType".
  const std::vector<std::shared_ptr<engine::Sprite>>& GetEmojiPack(EmojiCarType emojiCarType) const;

 protected:
  void Awake() override;
  // Switched on: the first-level tutorial check, the dialogue popup and the play music.
  void OnEnable() override;
  // The screen starts the play it shows, once nothing covers it.
  void Start() override;
  // Starts play held back by a popup once the popup has gone.
  void Update() override;
  bool WantsUpdate() const override { return _playWaitsForPopup; }

 private:
  // Play is on now, or, while a popup (the dialogue) is open, as soon as it has closed and the
  // pointer that closed it is up: the swipe input takes no gesture meant for the popup.
  void StartPlay();

  Parts _parts;
  bool _playWaitsForPopup = false;
};
