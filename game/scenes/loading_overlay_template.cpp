/*
 * Builds the loading overlay: clouds that slide in from both sides over a fading sky, with a car,
 * a road and a status pill in front. One shared Pose holds the graphics and three animator clips
 * drive it: Open holds the uncovered state, In covers the screen and Out uncovers it. Pose works
 * out each frame from the clip time alone, so a clip needs nothing left by the one before.
 * LoadingPanelController gets the animator, the car's rectangle and the status text last.
 */
#include "game/scenes/loading_overlay_template.h"

#include <algorithm>
#include <vector>

#include "engine/math/color.h"
#include "engine/tween/ease.h"
#include "engine/ui/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/loading_panel_controller.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"

namespace {
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

constexpr CloudAnimationDef kClouds = DefaultCloudAnimationDef();

// --- Places, canvas units from the canvas centre
constexpr Vector2 kCloudSize{800, 500};  // the cloud picture is 640 x 400
// Rows are 320 apart and clouds 500 high, so neighbours overlap by 180. The first entry must lie
// furthest from 0, because MakeClouds divides by it to get the delays.
constexpr float kCloudRows[] = {820, 500, 180, -140, -460, -780};  // row centres
constexpr float kCloudX = 270;      // rest centres at -x and +x (odd rows shifted by kRowShift)
constexpr float kRowShift = 60;
// A cloud's half width is 400, so its inner edge waits at 600, beyond the canvas edge at 540.
constexpr float kOffScreenX = 1000;  // centres when open: the clouds wholly off the canvas
constexpr Vector2 kCarSize{256, 160};
constexpr float kCarY = 70;
constexpr Vector2 kRoadSize{780, 36};
constexpr float kRoadY = -20;
constexpr Vector2 kStatusSize{560, 120};
constexpr float kStatusY = -150;
constexpr float kStatusFont = 70;

constexpr engine::Color kSky{0.42f, 0.70f, 0.95f};
constexpr engine::Color kRoad{0.22f, 0.24f, 0.30f};
constexpr engine::Color kStatusPill{0.12f, 0.28f, 0.56f};

// The x centres for the closed and open states, and the seconds a cloud waits from the start of a
// clip before it moves.
struct Cloud {
  Ref<engine::RectTransform> rect;
  float restX, openX, delay;
};

// What the clips pose: the clouds, the sky behind them and the loader in front.
struct Pose {
  std::vector<Cloud> clouds;
  Ref<engine::Graphic> sky;
  std::vector<Ref<engine::Graphic>> loader;

  // covered: 0 open to 1 closed, per cloud by its delay; the loader shows with `loader`.
  void Apply(float t, float seconds, bool closing) const {
    // No delay exceeds the stagger and each cloud moves for the same time, so all have arrived at
    // t = seconds. The clip must last longer than the stagger, or this is zero or negative.
    const float travel = seconds - kClouds.stagger;
    for (const Cloud& cloud : clouds) {
      if (!cloud.rect) continue;
      const float progress = std::clamp((t - cloud.delay) / travel, 0.0f, 1.0f);
      const float covered = closing ? engine::Evaluate(engine::Ease::OutCubic, progress)
                                    : 1 - engine::Evaluate(engine::Ease::InCubic, progress);
      // Half way through its travel a cloud is 0.875 covered in either direction: with openX 1000
      // and restX 210 that puts it at x = 308.75.
      cloud.rect->anchoredPosition.x = cloud.openX + (cloud.restX - cloud.openX) * covered;
    }
    const float whole = std::clamp(t / seconds, 0.0f, 1.0f);
    if (sky) sky->SetAlpha(engine::Evaluate(engine::Ease::InOutQuad, closing ? whole : 1 - whole));
    // The loader fades in during the last loaderFadeSeconds of a closing and out during the first
    // of an opening.
    const float fade = std::clamp(closing ? (t - (seconds - kClouds.loaderFadeSeconds)) / kClouds.loaderFadeSeconds
                                          : 1 - t / kClouds.loaderFadeSeconds,
                                  0.0f, 1.0f);
    for (const auto& graphic : loader)
      if (graphic) graphic->SetAlpha(fade);
  }
};

std::vector<Cloud> MakeClouds(const Ref<GameObject>& parent) {
  std::vector<Cloud> clouds;
  int row = 0;
  for (const float y : kCloudRows) {
    // The first row rests at -330 and 210, the second at -210 and 330, so the seams between clouds
    // do not line up from row to row.
    const float shift = row % 2 ? kRowShift : -kRowShift;
    for (const float side : {-1.0f, 1.0f}) {
      auto object = ui_parts::Box(parent, "Cloud", kCloudSize, {side * kOffScreenX, y});
      ui_parts::Picture(*object, "Cloud");
      // Rows further from the middle set off a little later, so the cover closes towards it.
      const float delay = kClouds.stagger * std::abs(y) / kCloudRows[0];
      clouds.push_back({engine::RectTransform::Of(*object).SelfAs<engine::RectTransform>(), side * kCloudX + shift,
                        side * kOffScreenX, delay});
    }
    ++row;
  }
  return clouds;
}

engine::AnimationClip CloudClip(const char* name, float seconds, bool closing, const std::shared_ptr<Pose>& pose) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = seconds;
  // Captured by value, the shared pointer keeps the Pose alive for as long as the clip exists.
  clip.sample = [pose, seconds, closing](GameObject&, float t) { pose->Apply(t, seconds, closing); };
  return clip;
}
}  // namespace

void BuildLoadingOverlay(const Ref<GameObject>& overlay) {
  ui_parts::Stretch(engine::RectTransform::Of(*overlay));
  auto pose = std::make_shared<Pose>();
  // The sky takes every tap while the overlay is up.
  auto sky = overlay->AddComponent<engine::Image>();
  sky->color = kSky;
  sky->SetAlpha(0);
  pose->sky = sky;
  pose->clouds = MakeClouds(ui_parts::Layer(overlay, "Clouds"));

  auto road = ui_parts::Box(overlay, "Road", kRoadSize, {0, kRoadY});
  // Graphics in this list fade together; a new one has to be pushed before the Apply call below to
  // start hidden.
  pose->loader.push_back(ui_parts::SlicedPicture(*road, "HudPill", kRoad));
  auto car = ui_parts::Box(overlay, "Car", kCarSize, {DefaultLoadingCarDef().startX, kCarY});
  auto carPicture = ui_parts::Layer(car, "LoadingCar");
  pose->loader.push_back(ui_parts::Picture(*carPicture, "LoadingCar"));
  auto status = ui_parts::Box(overlay, "Status", kStatusSize, {0, kStatusY});
  pose->loader.push_back(ui_parts::SlicedPicture(*status, "HudPill", kStatusPill));
  auto statusText = ui_parts::Label(status, kStatusFont);
  pose->loader.push_back(statusText);
  pose->Apply(0, kClouds.openSeconds, true);  // open until the first showing

  auto animator = overlay->AddComponent<engine::Animator>();
  engine::AnimationClip open = CloudClip("Open", 0, false, pose);
  // With a length of 0 the usual sampler would divide by zero, so it is replaced by one that holds
  // the first frame of a closing, which is fully open.
  open.sample = [pose](GameObject&, float) { pose->Apply(0, kClouds.openSeconds, true); };
  animator->AddClip(std::move(open));
  animator->AddClip(CloudClip("In", kClouds.closeSeconds, true, pose));
  // DisableGameObject comes at the very end, when the clouds are back at openX and the sky's alpha
  // is 0.
  animator->AddClip(CloudClip("Out", kClouds.openSeconds, false, pose))
      .AddEvent(kClouds.cameraRefitSeconds, "CameraZoomIn")
      .AddEvent(kClouds.openSeconds, "DisableGameObject");
  animator->SetDefaultState("Open");
  animator->AddTransition(std::string(engine::Animator::kAnyState), "In", "In");
  animator->AddTransition(std::string(engine::Animator::kAnyState), "Out", "Out");

  auto controller = overlay->AddComponent<LoadingPanelController>();
  controller->animator = animator;
  controller->carRectTransform = engine::RectTransform::Of(*car).SelfAs<engine::RectTransform>();
  controller->statusText = statusText;
}
