/*
 * Builds two animation clips in code. Each clip's sample function turns the time into a scale and
 * writes it to a transform, and all the numbers come from kPopupOpening. The opening acts on a
 * child found by name, the highlight on the object that owns the clip.
 */
#include "game/scenes/popup_opening.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/tween/ease.h"

engine::Ref<engine::Animator> AddPopupOpening(engine::GameObject& root, const std::string& endEvent) {
  // Sets the first frame's scale right away, so the card is not at full size before the animator
  // takes its first sample.
  if (engine::Transform* card = root.transform().Find("Card"))
    card->SetLocalScale({kPopupOpening.startScale, kPopupOpening.startScale, 1});
  engine::AnimationClip clip;
  clip.name = "Open";
  clip.length = kPopupOpening.seconds;
  clip.sample = [](engine::GameObject& object, float t) {
    engine::Transform* card = object.transform().Find("Card");
    if (!card) return;
    // OutBack passes 1 before it settles there, which gives the overshoot: eased 0 gives 0.6, 1.1
    // gives 1.04, and the final 1 gives exactly 1.
    const float eased = engine::Evaluate(engine::Ease::OutBack, t / kPopupOpening.seconds);
    const float scale = kPopupOpening.startScale + (1 - kPopupOpening.startScale) * eased;
    card->SetLocalScale({scale, scale, 1});
  };
  if (!endEvent.empty()) clip.AddEvent(kPopupOpening.seconds, endEvent);
  auto animator = root.AddComponent<engine::Animator>();
  animator->AddClip(std::move(clip));
  return animator;
}

engine::Ref<engine::Animation> AddButtonHighlight(engine::GameObject& button) {
  engine::AnimationClip clip;
  clip.name = "Highlight";
  clip.length = kPopupOpening.pulseSeconds;
  clip.loop = true;
  clip.sample = [](engine::GameObject& object, float t) {
    // The beat is 0 at t = 0, 1 at half a second and 0 again at one second, so the loop joins
    // without a jump. The scale is overwritten, not multiplied, so the button should rest at scale
    // 1.
    const float beat = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t / kPopupOpening.pulseSeconds);
    const float scale = 1 + kPopupOpening.pulseGrowth * beat;
    object.transform().SetLocalScale({scale, scale, 1});
  };
  auto highlight = button.AddComponent<engine::Animation>();
  highlight->AddClip(std::move(clip));
  return highlight;
}
