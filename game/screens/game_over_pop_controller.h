#pragma once
// The game-over popup: names why the level was lost, offers a second chance on the same board
// (more time or more moves) or, for a boss lost by hitting a person, a fresh try of that boss;
// retry, the theme shop and the way home.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/base/game_enums.h"

class GameOverPopController : public engine::Component {
 public:
  static constexpr int RewardTime = 15;  // seconds of a second chance after running out of time
  static constexpr int RewardMove = 5;   // moves of a second chance after running out of moves

  // --- Set on the template
  engine::Ref<engine::GameObject> watchVideoButton;  // the second-chance button
  engine::Ref<engine::GameObject> challengeTextObj;  // with a label; shown in a boss challenge
  engine::Ref<engine::GameObject> retryTextObj;      // shown in a level
  engine::Ref<engine::Text> levelText;               // the level or boss title
  engine::Ref<engine::Text> headerText;              // the reason
  engine::Ref<engine::Text> watchVideoText;          // caption of the second-chance button
  engine::Ref<engine::Animation> watchVideoButtonHighlight;
  engine::Ref<engine::Image> headerImage;  // the header ribbon, with its words
  engine::Sprite HeaderEnglish, HeaderFrench, HeaderHebrew;

  void Set_Ui_And_Data();
  void Set_Header();
  static std::string GetGameOverReasonKey(GameOverReason reason);
  void Set_WatchVideoText();
  void SetLevelText();
  void SetButton();

  // The second chance, once per popup.
  void WatchButtonReward();
  void Set_RetryChallenge();
  void Set_NextLevel();
  void Retry_Button();
  void ThemeButton();
  void HomeButton();
  // The popup's opening animation has ended: the highlight of the second-chance button plays.
  void PlayWatchVideoButtonHighlightAnim();
  // No control of the template is bound to it; it does nothing.
  void SkipLevelButton() {}

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  bool _secondChanceTaken = false;
};
