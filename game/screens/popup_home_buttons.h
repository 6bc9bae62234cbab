#pragma once
// The popups whose Home button (and the back key while they are on top) returns home
// through a scene reload, and the theme popup's back button.
#include "engine/core/component.h"

class LevelCompleteRewardCoinController : public engine::Component {
 public:
  void HomeButton();
};

class BossChallengeCompleteController : public engine::Component {
 public:
  void HomeButton();
};

class BossChallengeStartController : public engine::Component {
 public:
  void HomeButton();
};

class GameOverPopController : public engine::Component {
 public:
  void HomeButton();
};

class ThemeSelectionScreenController : public engine::Component {
 public:
  void BackButtonClick();
};
