/*
 * Derives an image's size and drawn area from its sprite, leaving the rectangle as it is when
 * there is no sprite.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

float Image::clampedFillAmount() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (sprite.empty()) return;
  RectTransform& rect = rectTransform();
  // With the anchors together, sizeDelta is the size itself, not a difference from the anchored
  // span.
  rect.anchorMax = rect.anchorMin;
  rect.sizeDelta = sprite.size;
}

Rect Image::DrawRect() const {
  const Rect area = rectTransform().rect();
  if (!preserveAspect || sprite.empty() || sprite.size.x <= 0 || sprite.size.y <= 0 || area.height <= 0) return area;
  const float sprite_ratio = sprite.size.x / sprite.size.y;
  const float rect_ratio = area.width / area.height;
  const RectTransform& rt = rectTransform();
  Rect fitted = area;
  if (sprite_ratio > rect_ratio) {  // wider: full width, less height
    fitted.height = area.width / sprite_ratio;
    // The pivot shares out the spare height: a 2:1 sprite in a 100 by 100 area is 50 tall, and
    // pivot 0.5 raises it by 25.
    fitted.y = area.y + (area.height - fitted.height) * rt.pivot.y;
  } else {
    fitted.width = area.height * sprite_ratio;
    fitted.x = area.x + (area.width - fitted.width) * rt.pivot.x;
  }
  return fitted;
}

}  // namespace engine
