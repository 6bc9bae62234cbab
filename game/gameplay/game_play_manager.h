#pragma once
// The rules of the level in play: reloads, the exit drive, the barrier and the level end.
#include "game/base/singleton_component.h"

class GamePlayManager : public SingletonComponent<GamePlayManager> {
 public:
  // Reloads the play scene into play with a new gameplay screen.
  static void Reset_Level();
};
