#include "engine/tween/ui_tween.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween UiTween::AnchorPos(RectTransform& rect, Vector2 to, float seconds) {
  Ref<RectTransform> target = rect.SelfAs<RectTransform>();
  auto tween = Tween::To<Vector2>([target] { return target->anchoredPosition; },
                                  [target](Vector2 v) { target->anchoredPosition = v; }, to, seconds);
  tween.SetTarget(Ref<Object>(target.Lock()));
  return tween;
}

Tween UiTween::SizeDelta(RectTransform& rect, Vector2 to, float seconds) {
  Ref<RectTransform> target = rect.SelfAs<RectTransform>();
  auto tween = Tween::To<Vector2>([target] { return target->sizeDelta; },
                                  [target](Vector2 v) { target->sizeDelta = v; }, to, seconds);
  tween.SetTarget(Ref<Object>(target.Lock()));
  return tween;
}

Tween UiTween::Fade(Graphic& graphic, float to, float seconds) {
  Ref<Graphic> target = graphic.SelfAs<Graphic>();
  return Tween::Fade(Ref<Object>(target.Lock()), [target] { return target->alpha(); },
                     [target](float a) { target->SetAlpha(a); }, to, seconds);
}

}  // namespace engine
