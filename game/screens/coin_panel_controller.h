#pragma once
// The coin counter. For now it only keeps the text it shows.
#include <string>

#include "game/base/singleton_component.h"

class CoinPanelController : public SingletonComponent<CoinPanelController> {
 public:
  std::string coinText;  // the balance as shown

  // Shows the current coin balance.
  void Set_Coin_Text();
};
