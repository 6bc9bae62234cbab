/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle, and keeps the Transform's
 * local position matched to them. Sizes are computed on demand by walking up the parents through
 * ChildLayoutRect, so rect() needs no earlier sync. Screen queries do: they pass through
 * LocalToScreen or ScreenToLocal, which call Sync before using the Transform. Root canvases are
 * the exception throughout, as their rectangle and Transform come from Canvas rather than from the
 * fields here.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {
Vector2 Blend(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Null for a nested canvas too, so that one is laid out by its anchors like an ordinary rectangle.
Canvas* RootCanvasComponent(const GameObject& object) {
  auto canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas.Get() : nullptr;
}
}  // namespace

Rect ChildLayoutRect(const Transform* parent) {
  if (!parent) return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const GameObject& object = parent->gameObject();
  // Tested before RectTransform, because a root canvas object may carry one whose anchors do not
  // decide its size.
  if (Canvas* canvas = RootCanvasComponent(object)) return canvas->localRect();
  if (auto rect = object.GetComponent<RectTransform>()) return rect->rect();
  Rect outer = ChildLayoutRect(parent->parent());
  const Vector3 local = parent->localPosition();
  // Moves the rectangle into this object's space: an outer left edge at -540 seen from an object
  // at x = 100 lies at -640.
  outer.x -= local.x;
  outer.y -= local.y;
  return outer;
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto existing = object.GetComponent<RectTransform>()) return *existing;
  return *object.AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const { return ChildLayoutRect(transform().parent()); }

Rect RectTransform::rect() const {
  if (Canvas* canvas = RootCanvasComponent(gameObject())) return canvas->localRect();
  return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const Rect& parent) const {
  // With a parent 1080 wide, anchors 0 to 1, sizeDelta -40 and pivot 0.5, the span is 1080, the
  // width 1040 and the left edge -520.
  const Vector2 span = Mul(parent.size(), anchorMax - anchorMin);
  const Vector2 size = span + sizeDelta;
  return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + Mul(sizeDelta, Vector2(1, 1) - pivot); }

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, sizeDelta
// 100 and anchoredPosition 0, raising the offset from -50 to -30 gives sizeDelta 80 and
// anchoredPosition 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  sizeDelta = sizeDelta - offset;
  anchoredPosition = anchoredPosition + Mul(offset, Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  sizeDelta = sizeDelta + offset;
  anchoredPosition = anchoredPosition + Mul(offset, pivot);
}

// Solves the size for sizeDelta at the present parent size: 1000 in a 1080 parent with anchors 0
// to 1 stores -80. Set the anchors first, since changing them or the parent afterwards changes the
// size again.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::SyncSelf() const {
  if (Canvas* canvas = RootCanvasComponent(gameObject())) {
    canvas->SyncTransform();
    return;
  }
  SyncWithin(ParentRect());
}

void RectTransform::SyncWithin(const Rect& parent) const {
  // The anchor point in parent space: in a parent from -540 to 540, both anchors at 1 give 540,
  // and anchoredPosition -20 then puts the pivot at 520.
  const Vector2 reference = parent.min() + Mul(parent.size(), Blend(anchorMin, anchorMax, pivot));
  Transform& t = transform();
  const Vector3 local = t.localPosition();
  // This object is never const itself; only the queries that keep it in step are.
  auto& self = const_cast<RectTransform&>(*this);
  // The first sync counts as a write of anchoredPosition, so the Transform's initial position does
  // not override it.
  const bool anchored_written = !synced_ || anchoredPosition != last_anchored_;
  const bool local_written = local.x != last_local_.x || local.y != last_local_.y;
  // Must run before target is computed, or a position written to the Transform would be
  // overwritten by the old anchoredPosition. When neither was written, the object just follows its
  // moved reference.
  if (!anchored_written && local_written) self.anchoredPosition = Vector2(local.x, local.y) - reference;
  const Vector2 target = reference + anchoredPosition;
  if (target.x != local.x || target.y != local.y) t.SetLocalPosition({target.x, target.y, local.z});
  synced_ = true;
  last_anchored_ = anchoredPosition;
  // Remembering the position set here keeps it from looking like an outside write at the next
  // sync.
  last_local_ = target;
}

void RectTransform::Sync() const {
  std::vector<const Transform*> chain;
  for (const Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
  // Runs from the root down, since SyncSelf relies on its ancestors being in step. Plain grouping
  // objects are passed over.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject& object = (*it)->gameObject();
    if (Canvas* canvas = RootCanvasComponent(object))
      canvas->SyncTransform();
    else if (auto rect = object.GetComponent<RectTransform>())
      rect->SyncSelf();
  }
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  Sync();
  const Vector3 world = transform().TransformPoint({local.x, local.y, 0});
  return {world.x, world.y};
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
  Sync();
  const Vector3 point = transform().InverseTransformPoint({screen.x, screen.y, 0});
  // A scale of zero has no inverse; local is then left untouched.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  local = {point.x, point.y};
  return true;
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  const Rect r = rect();
  return {LocalToScreen({r.xMin(), r.yMin()}), LocalToScreen({r.xMin(), r.yMax()}),
          LocalToScreen({r.xMax(), r.yMax()}), LocalToScreen({r.xMax(), r.yMin()})};
}

// For a rotated object these bounds are larger than the object itself.
Rect RectTransform::ScreenRect() const {
  const auto corners = ScreenCorners();
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenCenter() const { return LocalToScreen(rect().center()); }
Vector2 RectTransform::ScreenPosition() const { return LocalToScreen({0, 0}); }

// Tests in the object's own space, so a rotated rectangle is matched by its real shape, not by its
// screen bounds.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenToLocal(screen, local) && rect().Contains(local);
}

Canvas* RectTransform::rootCanvas() const {
  auto canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas ? &canvas->rootCanvas() : nullptr;
}

Rect RectTransform::CanvasRect() const {
  const Rect screen = ScreenRect();
  const Canvas* canvas = rootCanvas();
  // At a scale factor of 2, 200 screen pixels become 100 units; with no canvas above, pixels are
  // returned unchanged.
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  return Rect(screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale);
}

}  // namespace engine
