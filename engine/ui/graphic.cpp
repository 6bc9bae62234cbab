/*
 * Finds a graphic's canvas and clip area from the objects above it, and tests screen points
 * against both its rectangle and that area.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/soft_mask.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>().Get(); }

std::optional<Rect> Graphic::ScreenClipRect() const {
  std::optional<Rect> clip;
  // Starts at the graphic's own object, so a mask there clips it too.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& mask : t->gameObject().GetComponents<SoftMask>()) {
      if (!mask->isActiveAndEnabled()) continue;
      const Rect area = mask->rectTransform().ScreenRect();
      clip = clip ? Rect::Intersect(*clip, area) : area;
    }
  }
  // Empty means unclipped, unlike an empty rectangle, which masks that do not overlap can leave.
  return clip;
}

bool Graphic::Raycast(Vector2 screen) const {
  if (!rectTransform().ContainsScreenPoint(screen)) return false;
  const auto clip = ScreenClipRect();
  return !clip || clip->Contains(screen);
}

}  // namespace engine
