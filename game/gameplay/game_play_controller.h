#pragma once
// The gameplay screen shown over the lot while a level is played.
#include <memory>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/sprite.h"
#include "game/base/singleton_component.h"
#include "game/gameplay/emoji_car_type.h"

class GamePlayController : public SingletonComponent<GamePlayController> {
 public:
  // --- Set on the screen's template
  std::shared_ptr<engine::Template> upEmoji;  // the emoji bubble shown over a car
  std::vector<std::shared_ptr<engine::Sprite>> insideCarEmoji, waitCarEmoji, outsideCarEmoji;

  // The back key on this screen: the boss Home button in a boss challenge, Pause in a level.
  void OnEscape();
  void Pause_button_Click();
  void ScreenBossChallenge_Home_button_Click();
  // Destroys the screen's object; reached by the message "CloseThisScreen".
  void CloseThisScreen();

  // One accepted swipe: counts the move where moves count.
  void Check_Move_And_Time();
  // A car's slide ended at the road: in a giant boss challenge the countdown may stop.
  void Check_Stop_Time_CountDown();
  // After a reload into the next level: play is on again.
  void Reset_Level();
  // The sprite pack of an emoji kind; throws std::out_of_range naming "emojiCarType".
  const std::vector<std::shared_ptr<engine::Sprite>>& GetEmojiPack(EmojiCarType emojiCarType) const;

 protected:
  void Awake() override;
  // The screen starts the play it shows.
  void Start() override;
};
