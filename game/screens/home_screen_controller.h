#pragma once
// The home screen: Play, the level label and the buttons around them.
#include <string>

#include "game/base/singleton_component.h"

class HomeScreenController : public SingletonComponent<HomeScreenController> {
 public:
  // Shows the level in play (completed levels plus 1).
  void Set_LevelNumber();
  std::string levelText;
};
