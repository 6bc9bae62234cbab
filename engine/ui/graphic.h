#pragma once
// Something the UI draws: a colour, and whether pointer presses stop at it. A raycast target
// under the pointer takes the press even when nothing on it handles presses, so it blocks
// what lies below; with raycastTarget false the pointer passes through to what is below.
#include <optional>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;

class Graphic : public UIBehaviour {
 public:
  Color color;  // white
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // The nearest canvas above (or on) this object; nullptr when the graphic is on no canvas.
  Canvas* canvas() const;
  // The screen area the graphic is clipped to by the soft masks above it, if any (pixels).
  std::optional<Rect> ScreenClipRect() const;
  // Whether the screen point lies on the graphic and inside its clip area.
  bool Raycast(Vector2 screen) const;
};

}  // namespace engine
