/*
 * Builds the home screen onto an object that already exists, rather than through a template.
 * HomeScreenController is added before the parts, because the buttons are bound to its methods and
 * the labels, pictures and banner parts are stored in its fields. The parts hang under a SafeArea
 * layer, so they are placed against that layer's edges. Each button also gets a ButtonSound:
 * Clickable adds it for the banner and the theme button, while Settings and Play have it added
 * separately.
 */
#include "game/scenes/home_screen_template.h"

#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/banner_def.h"
#include "game/screens/button_sound.h"
#include "game/screens/home_screen_controller.h"
#include "game/screens/safe_area_rect_transform.h"

namespace {
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using ui_parts::Edge;

// --- Places, canvas units (centres from the named edge)
constexpr float kLevelPillInset = 300;  // below the top edge
constexpr Vector2 kLevelPillSize{600, 150};
// Half of the 170 side is 85, so the button spans 35 to 205 below the top edge and clears the
// level pill, which begins at 300 - 75 = 225.
constexpr float kSettingsX = -410, kSettingsInset = 120;  // top-left corner
constexpr float kRoundSide = 170, kIconSide = 96;
constexpr float kPlayInset = 440;  // above the bottom edge
constexpr Vector2 kPlaySize{640, 200};
// The theme button reaches up to 190 + 75 = 265 and Play begins at 440 - 100 = 340, which leaves
// 75 between them.
constexpr float kThemeInset = 190;  // above the bottom edge
constexpr Vector2 kThemeSize{400, 150};
constexpr float kBannerInset = 720;  // above the bottom edge, just over Play

// --- Type, canvas units
constexpr float kLevelFont = 92, kPlayFont = 110, kCaptionFont = 56;

constexpr engine::Color kLevelTint{0.20f, 0.46f, 0.90f};
constexpr const char* kClickSound = "Click";  // the sound catalogue's button click

// The rectangle's centre at `inset` above the parent's bottom edge, x from the middle.
void PinToBottom(GameObject& object, float inset) {
  auto& rect = engine::RectTransform::Of(object);
  // Putting both anchors on one point leaves the size as it was set before. The pivot is not
  // touched, so the inset measures to the centre only when the pivot is central.
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.anchoredPosition = {0, inset};
}

// The face takes the clicks; the button plays the click sound too.
Ref<engine::Button> Clickable(GameObject& object, const Ref<engine::Image>& face, std::function<void()> onClick) {
  // The button is hit through its face, so raycasts are switched on here whatever the picture was
  // made with.
  face->raycastTarget = true;
  auto button = object.AddComponent<engine::Button>();
  button->targetGraphic = face->SelfAs<engine::Graphic>();
  button->onClick.AddListener(std::move(onClick));
  object.AddComponent<ButtonSound>()->soundId = kClickSound;
  return button;
}

void BuildBanner(const Ref<GameObject>& content, HomeScreenController& controller) {
  constexpr BannerDef def = DefaultBannerDef();
  auto holder = ui_parts::Box(content, "ScreenShowAds", def.holderSize, {}, false);
  PinToBottom(*holder, kBannerInset);
  auto banner = ui_parts::Layer(holder, "Banner", false);
  Clickable(*banner, ui_parts::SlicedPicture(*banner, "PanelDark"),
            ui_parts::On(controller.SelfAs<HomeScreenController>(), &HomeScreenController::OnCallToActionClicked));
  // Raised by half the caption's height, which leaves room for the caption at the bottom.
  auto picture = ui_parts::Box(banner, "Picture", def.pictureRoom, {0, def.captionHeight / 2}, false);
  auto image = picture->AddComponent<engine::RawImage>();
  // Raycasts are off so that a tap on the picture falls to the banner's panel behind it, which
  // carries the button.
  image->raycastTarget = false;
  auto caption = ui_parts::Pinned(banner, "Caption", Edge::Bottom, 0, def.captionHeight / 2 + 10,
                                  {def.holderSize.x, def.captionHeight});
  controller.Image = image;
  controller.ClickAdsText = ui_parts::Label(caption, kCaptionFont);
  controller.ScreenShowAds = holder;
}
}  // namespace

void BuildHomeScreen(const Ref<GameObject>& home) {
  engine::World& world = home->world();
  ui_parts::Stretch(engine::RectTransform::Of(*home));
  auto controller = home->AddComponent<HomeScreenController>();
  // Captures the local controller variable by reference, so this helper must not outlive the
  // function.
  const auto on = [&controller](void (HomeScreenController::*handler)()) { return ui_parts::On(controller, handler); };

  auto content = ui_parts::Layer(home, "SafeArea");
  content->AddComponent<SafeAreaRectTransform>();

  // --- The level to be played, on a pill near the top.
  auto pill = ui_parts::Pinned(content, "LevelPill", Edge::Top, 0, kLevelPillInset, kLevelPillSize);
  ui_parts::SlicedPicture(*pill, "HudPill", kLevelTint);
  controller->levelText = ui_parts::Label(pill, kLevelFont);

  // --- Settings in the top-left corner.
  auto settings = ui_parts::Pinned(content, "Settings", Edge::Top, kSettingsX, kSettingsInset, {kRoundSide, kRoundSide});
  ui_parts::RoundIconButton(settings, "RoundBlue", "IconSettings", kIconSide,
                            on(&HomeScreenController::Setting_Button_Click));
  settings->AddComponent<ButtonSound>()->soundId = kClickSound;

  // --- Play, and the theme button under it (its picture carries the word).
  const auto play = ui_parts::SpriteButton(content, "Play", "ButtonGreen", kPlaySize, {}, kPlayFont,
                                           on(&HomeScreenController::Play_Button_Click));
  // SpriteButton was given an empty position; this sets the real one.
  PinToBottom(play.button->gameObject(), kPlayInset);
  play.button->gameObject().AddComponent<ButtonSound>()->soundId = kClickSound;
  controller->PlayText = play.caption;

  auto theme = ui_parts::Pinned(content, "ThemeButton", Edge::Bottom, 0, kThemeInset, kThemeSize);
  // The button starts with the English picture; the controller is handed all three language
  // pictures below, along with this image.
  controller->Theme = ui_parts::Picture(*theme, "ThemeButton_English");
  Clickable(*theme, controller->Theme, on(&HomeScreenController::ThemeSelection_Btn_Click));
  auto& sprites = engine::SpriteLibrary::Of(world);
  controller->themeEnglish = sprites.Get("ThemeButton_English");
  controller->themeFrench = sprites.Get("ThemeButton_French");
  controller->themHebrew = sprites.Get("ThemeButton_Hebrew");

  BuildBanner(content, *controller);
}
