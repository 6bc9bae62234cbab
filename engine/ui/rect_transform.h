#pragma once
// The rectangle of a UI object, beside its Transform. Sizes and positions are canvas units
// (the 1080 x 1920 reference of the canvas scaler); y is up.
//
// The anchors are fractions of the parent's rectangle (0,0 lower-left, 1,1 upper-right);
// equal anchors pin the object to one point, apart anchors stretch it. anchoredPosition is
// the pivot's offset from the anchors' reference point (the anchors blended by the pivot);
// sizeDelta is the size minus the span of the anchors.
//
// The Transform's local position is the pivot relative to the parent's pivot, kept in step
// with anchoredPosition: writing either one works, and the other follows at the next query
// or UI layout pass (when both changed, anchoredPosition wins). The Transform's scale and
// rotation apply as usual. A root canvas maps its world space to screen pixels, so world
// positions of UI objects are screen pixels, origin bottom-left.
//
// A parent without a rectangle (a plain grouping object) passes its own parent's rectangle
// through, shifted by its local position.
#include <array>
#include <limits>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};  // fraction of the own rectangle
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The rectangle of the object or a new one (UI objects need one).
  static RectTransform& Of(GameObject& object);

  // --- Own space (canvas units, pivot at the origin, before the own scale)
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Lower-left and upper-right corners relative to the corresponding anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // --- Screen space (pixels, origin bottom-left, y up)
  // Corners in the order lower-left, upper-left, upper-right, lower-right.
  std::array<Vector2, 4> ScreenCorners() const;
  Rect ScreenRect() const;  // bounds of the corners
  Vector2 ScreenCenter() const;
  Vector2 ScreenPosition() const;  // of the pivot
  Vector2 LocalToScreen(Vector2 local) const;
  // False when the object is scaled to nothing (no point maps back).
  bool ScreenToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // The rectangle in its root canvas's units, origin at the canvas's lower-left corner.
  Rect CanvasRect() const;
  Canvas* rootCanvas() const;

  // Brings the Transform's local position in step with anchoredPosition (see above), after
  // doing the same for every ancestor. Queries call it; the UI layout pass does the same each
  // frame for every object whose values, place or parent rectangle changed.
  void Sync() const;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  friend class UILayout;
  void SyncSelf() const;  // the parent chain already in step
  // The same for an object that is not a root canvas, given its parent's layout rectangle.
  void SyncWithin(const Rect& parent) const;
  Rect RectWithin(const Rect& parent) const;  // rect() of such an object
  Rect ParentRect() const;

  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
  mutable bool synced_ = false;
  mutable Vector2 last_anchored_{kUnset, kUnset};
  mutable Vector2 last_local_{kUnset, kUnset};
};

// The rectangle that a child of the given transform lays itself out in, in that
// transform's local space (see the header comment); the screen when parent is nullptr.
Rect ChildLayoutRect(const class Transform* parent);

}  // namespace engine
