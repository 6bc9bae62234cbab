/*
 * Fills three overlay objects that the caller has already created under the canvas. Each builder
 * places the object's own rectangle, adds its pictures and attaches its controller to the same
 * object. The splash and the ad panel stretch over their parent, while the notice keeps a fixed
 * size and hangs from the top edge. No builder changes whether its object is active; that stays
 * with the caller.
 */
#include "game/scenes/overlay_templates.h"

#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/ad_loader_panel_controller.h"
#include "game/screens/no_internet_pop_up_controller.h"
#include "game/screens/splash_screen_controller.h"

namespace {
using engine::Vector2;

// --- Ad-loading card, canvas units
constexpr Vector2 kAdCardSize{760, 240};
constexpr float kAdTextFont = 72;
constexpr engine::Color kDim{0, 0, 0, 0.6f};

// --- No-internet notice, canvas units
constexpr float kNoticeInset = 440;  // centre below the top edge, under the level and title pills
constexpr Vector2 kNoticeSize{240, 150};
constexpr float kNoticeIconSide = 110;
constexpr engine::Color kNoticeTint{0.78f, 0.18f, 0.16f};
}  // namespace

void BuildSplash(const engine::Ref<engine::GameObject>& splash) {
  ui_parts::Stretch(engine::RectTransform::Of(*splash));
  ui_parts::Picture(*splash, "Splash");
  splash->AddComponent<SplashScreenController>();
}

void BuildAdLoaderPanel(const engine::Ref<engine::GameObject>& panel) {
  ui_parts::Stretch(engine::RectTransform::Of(*panel));
  panel->AddComponent<engine::Image>()->color = kDim;  // takes the taps
  auto card = ui_parts::Box(panel, "Card", kAdCardSize);
  ui_parts::SlicedPicture(*card, "PanelDark");
  auto controller = panel->AddComponent<AdLoaderPanelController>();
  // The label fills the card less the margins on each side: 760 x 240 becomes 664 x 192. No text
  // is set here; the controller only receives the label.
  controller->LoadingText = ui_parts::Label(card, kAdTextFont, {48, 24});
}

void BuildNoInternetNotice(const engine::Ref<engine::GameObject>& notice) {
  auto& rect = engine::RectTransform::Of(*notice);
  // Both anchors sit at the middle of the parent's top edge, so the distance from the top holds at
  // any canvas height. Y grows upwards, hence the minus: a centre 440 down and a height of 150
  // cover 365 to 515 below the edge.
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.sizeDelta = kNoticeSize;
  rect.anchoredPosition = {0, -kNoticeInset};
  ui_parts::SlicedPicture(*notice, "HudPill", kNoticeTint);
  auto message = ui_parts::Box(notice, "Message", {kNoticeIconSide, kNoticeIconSide}, {0, 4});
  ui_parts::Picture(*message, "IconNoInternet");
  notice->AddComponent<NoInternetPopUpController>();
}
