#pragma once
// The home screen: Play, the level label and the buttons around them.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/base/singleton_component.h"

class HomeScreenController : public SingletonComponent<HomeScreenController> {
 public:
  engine::Ref<engine::Text> PlayText;  // set in the scene: the Play button's caption

  // Shows the level in play (completed levels plus 1) and the Play caption.
  void Set_LevelNumber();
  std::string levelText;

  // The Play button: the gameplay screen over the built level, and play starts.
  void Play_Button_Click();

 protected:
  // Each time the home screen is switched on, play stops and the labels are refreshed.
  void OnEnable() override;
};
