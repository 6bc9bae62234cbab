#pragma once
// A picture in a rectangle: a sprite tinted by the colour, optionally filled in part
// (progress bars, radial timers) or kept at the sprite's aspect ratio.
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;        // the edge or corner the fill starts from, as the method numbers them
  bool fillClockwise = true;
  float fillAmount = 1;      // 0 to 1; values outside are read as clamped
  bool preserveAspect = false;

  float clampedFillAmount() const;
  // Sizes the rectangle to the sprite's pixels, pinning the anchors together first.
  void SetNativeSize();
  // The area the picture covers in the own rectangle: all of it, or the largest part with the
  // sprite's aspect ratio, centred on the pivot's place, when preserveAspect is set.
  Rect DrawRect() const;

  float preferredWidth() const override { return sprite.empty() ? 0 : sprite.size.x; }
  float preferredHeight() const override { return sprite.empty() ? 0 : sprite.size.y; }
};

}  // namespace engine
