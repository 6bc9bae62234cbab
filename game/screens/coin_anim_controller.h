#pragma once
// The coin fly-in burst. For now it only brings the coin counter up to date.
#include "game/base/singleton_component.h"

class CoinAnimController : public SingletonComponent<CoinAnimController> {
 public:
  // Plays the burst; the coin counter then shows the balance.
  void Do_Animation();
};
