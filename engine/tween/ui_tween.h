#pragma once
// Tweens of UI elements: anchored moves, sizes and fades. Each dies silently with its element.
#include "engine/tween/tween.h"

namespace engine {

class RectTransform;
class Graphic;

class UiTween {
 public:
  // anchoredPosition to `to` (canvas units).
  static Tween AnchorPos(RectTransform& rect, Vector2 to, float seconds);
  static Tween SizeDelta(RectTransform& rect, Vector2 to, float seconds);
  // The graphic's alpha (0..1) to `to`.
  static Tween Fade(Graphic& graphic, float to, float seconds);
};

}  // namespace engine
