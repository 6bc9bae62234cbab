#pragma once
// The boss-challenge offer: a random reward, Play starts the boss challenge that pays it,
// Skip goes on to the next ordinary level; the theme shop and the way home.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/base/singleton_component.h"

class BossChallengeStartController : public SingletonComponent<BossChallengeStartController> {
 public:
  // --- Set on the template
  engine::Ref<engine::Text> coinText;        // "+" and the reward
  engine::Ref<engine::Text> rewardText;      // caption of the reward
  engine::Ref<engine::Text> PlayText;        // caption of Play
  engine::Ref<engine::Text> skipButtonText;  // caption of Skip
  engine::Ref<engine::Image> Theme;          // the theme button's picture, with its word
  engine::Ref<engine::Image> BossHeader;     // the header ribbon, with its words
  engine::Sprite themeEnglish, bossEnglish, themeFrench, bossFrench, themHebrew, bossHebrew;

  // The offered reward (coins), drawn when the popup starts.
  int _reward = 0;

  // Starts the boss challenge of the next boss number with this reward.
  void PlayButtonClick();
  // The next ordinary level.
  void SkipButton();
  // The theme shop over this popup.
  void ThemeButton();
  void HomeButton();

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
