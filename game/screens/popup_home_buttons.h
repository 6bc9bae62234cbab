#pragma once
// The popups whose Home button (and the back key while they are on top) returns home
// through a scene reload, and the theme popup's back button. The two victory popups also pay
// the run's reward and record the progress when they start; their Next button goes on to
// the next level or the boss offer.
#include "engine/core/component.h"

class LevelCompleteRewardCoinController : public engine::Component {
 public:
  void HomeButton();
  void NextButtonClick();

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

class BossChallengeCompleteController : public engine::Component {
 public:
  void HomeButton();
  void NextButtonClick();

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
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
