#pragma once
// The home screen: the level label, Play, the theme and settings buttons, and the
// cross-promotion banner that appears once its picture has downloaded.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/base/singleton_component.h"

class HomeScreenController : public SingletonComponent<HomeScreenController> {
 public:
  // --- Set in the scene
  engine::Ref<engine::Text> levelText;     // the level label
  engine::Ref<engine::Text> PlayText;      // the Play button's caption
  engine::Ref<engine::Text> ClickAdsText;  // the banner's caption
  engine::Ref<engine::Image> Theme;        // the theme button's picture, which carries words
  engine::Sprite themeEnglish, themeFrench, themHebrew;
  engine::Ref<engine::RawImage> Image;           // the banner picture; its parent shows with it
  engine::Ref<engine::GameObject> ScreenShowAds;  // the banner holder, off until a picture arrives

  // The labels and the theme picture in the selected language.
  void UpdateUi();
  // The Play caption, and the label of the level to be played (completed levels plus 1).
  void Set_LevelNumber();

  // --- Buttons
  // The gameplay screen over the built level, and play starts.
  void Play_Button_Click();
  void ThemeSelection_Btn_Click();
  void Setting_Button_Click();
  // The banner's tap: opens the cross-promotion link when it is an http or https address.
  void OnCallToActionClicked();

  // --- Banner
  // Downloads the cross-promotion picture (a new request each call, http or https only,
  // capped as BannerDef says) and shows the banner.
  void ShowAds();
  engine::Routine LoadImage(std::string address);

 protected:
  // Each time the home screen is switched on: play stops, the labels are refreshed and the
  // background music stops.
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }
};
