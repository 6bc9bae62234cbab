#pragma once
// The gameplay screen shown over the lot while a level is played.
#include "game/base/singleton_component.h"

class GamePlayController : public SingletonComponent<GamePlayController> {
 public:
  // The back key on this screen: the boss Home button in a boss challenge, Pause in a level.
  void OnEscape();
  void Pause_button_Click();
  void ScreenBossChallenge_Home_button_Click();
  // Destroys the screen's object; reached by the message "CloseThisScreen".
  void CloseThisScreen();

 protected:
  void Awake() override;
};
