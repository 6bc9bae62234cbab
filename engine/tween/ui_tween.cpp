/*
 * Builds tweens whose getter and setter reach the UI element through a captured Ref instead of a
 * raw reference. Both rect tweens share one helper that takes a pointer to member, while the fade
 * uses the graphic's alpha accessors. The element is also handed to the tween as its target
 * object.
 */
#include "engine/tween/ui_tween.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// A tween of one Vector2 member of a rect transform.
Tween RectMember(RectTransform& rect, Vector2 RectTransform::*member, Vector2 to, float seconds) {
  Ref<RectTransform> target = rect.SelfAs<RectTransform>();
  // Neither callback checks target before using it, so they rely on the tween not calling them
  // once its element is gone.
  auto tween = Tween::To<Vector2>([target, member] { return (*target).*member; },
                                  [target, member](Vector2 v) { (*target).*member = v; }, to, seconds);
  tween.SetTarget(Ref<Object>(target.Lock()));
  return tween;
}
}  // namespace

Tween UiTween::AnchorPos(RectTransform& rect, Vector2 to, float seconds) {
  return RectMember(rect, &RectTransform::anchoredPosition, to, seconds);
}

Tween UiTween::SizeDelta(RectTransform& rect, Vector2 to, float seconds) {
  return RectMember(rect, &RectTransform::sizeDelta, to, seconds);
}

Tween UiTween::Fade(Graphic& graphic, float to, float seconds) {
  Ref<Graphic> target = graphic.SelfAs<Graphic>();
  return Tween::Fade(Ref<Object>(target.Lock()), [target] { return target->alpha(); },
                     [target](float a) { target->SetAlpha(a); }, to, seconds);
}

}  // namespace engine
