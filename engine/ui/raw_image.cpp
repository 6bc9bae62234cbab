/*
 * Fits a rectangle to the texture pixels that uvRect shows: 200 wide with uvRect.width 0.5 gives
 * 100.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::SetNativeSize() {
  if (!texture) return;
  RectTransform& rect = rectTransform();
  rect.anchorMax = rect.anchorMin;
  rect.sizeDelta = {static_cast<float>(texture->width) * uvRect.width, static_cast<float>(texture->height) * uvRect.height};
}

}  // namespace engine
