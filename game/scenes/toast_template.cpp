#include "game/scenes/toast_template.h"

#include <algorithm>
#include <memory>

#include "engine/content/resource_folder.h"
#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"
#include "engine/ui/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/toast_manager.h"

namespace {
using engine::GameObject;
using engine::Ref;

// The toast's look and timing, canvas units and seconds.
struct ToastDef {
  float inset = 420;        // centre above the bottom edge when shown
  float rise = 80;          // it comes up from this far below
  float width = 860, height = 130;
  float fontSize = 60;
  float inSeconds = 0.25f;  // fade and rise in
  float holdSeconds = 1.35f;
  float outSeconds = 0.3f;  // fade out
  engine::Color tint{0.10f, 0.12f, 0.18f, 0.92f};
};
constexpr ToastDef kToast{};

void BuildToast(GameObject& root) {
  auto& rect = engine::RectTransform::Of(root);
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.sizeDelta = {kToast.width, kToast.height};
  rect.anchoredPosition = {0, kToast.inset};
  root.AddComponent<ToastManager>();
  // The message first: the game manager writes into the first child's label.
  auto label = ui_parts::Label(root.SelfRef(), kToast.fontSize, {40, 14}, "Message");
  auto face = ui_parts::SlicedPicture(root, "HudPill", kToast.tint);
  label->SetAlpha(0);  // the animation brings both in
  face->SetAlpha(0);

  const float length = kToast.inSeconds + kToast.holdSeconds + kToast.outSeconds;
  engine::AnimationClip clip;
  clip.name = "Toast";
  clip.length = length;
  const Ref<engine::Text> text = label;
  const Ref<engine::Image> pill = face;
  clip.sample = [text, pill, length](GameObject& toast, float t) {
    const float in = engine::Evaluate(engine::Ease::OutCubic, std::clamp(t / kToast.inSeconds, 0.0f, 1.0f));
    const float out = std::clamp((t - (length - kToast.outSeconds)) / kToast.outSeconds, 0.0f, 1.0f);
    const float alpha = in * (1 - out);
    engine::RectTransform::Of(toast).anchoredPosition.y = kToast.inset - kToast.rise * (1 - in);
    if (text) text->SetAlpha(alpha);
    if (pill) pill->SetAlpha(kToast.tint.a * alpha);
  };
  clip.AddEvent(length, "Complete_Toast_Animation");
  auto animation = root.AddComponent<engine::Animation>();
  animation->AddClip(std::move(clip));
  animation->playAutomatically = true;
}
}  // namespace

void RegisterToastTemplate(engine::World& world) {
  engine::ResourceFolder::Of(world).Register("Prefab/Toast", std::make_shared<engine::Template>("Toast", BuildToast));
}
