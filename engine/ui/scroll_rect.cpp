/*
 * Moves a content rectangle by drag, glide or normalized position, and reports moves through
 * onValueChanged. OnBeginDrag records the start, OnDrag places the content relative to it, and
 * Update measures the speed during the drag and spends it as a glide after the release. Drag and
 * glide go through MoveContentTo, which clamps; the normalized setters shift the content
 * themselves. Bounds supplies the measurements, in the view's space.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
constexpr float kStopSpeed = 1;  // canvas units per second

// A rectangle of `from`'s space in `to`'s space (bounds of its corners).
Rect RectIn(const RectTransform& from, const RectTransform& to) {
  const auto corners = from.ScreenCorners();
  Vector2 first;
  to.ScreenToLocal(corners[0], first);
  float x0 = first.x, y0 = first.y, x1 = x0, y1 = y0;
  for (const Vector2& corner : corners) {
    Vector2 p;
    if (!to.ScreenToLocal(corner, p)) continue;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}
}  // namespace

RectTransform& ScrollRect::View() const {
  if (auto view = viewport.Get()) return *view;
  return rectTransform();
}

bool ScrollRect::Bounds(Rect& content_bounds, Rect& view_bounds) const {
  RectTransform* c = content.Get();
  if (!c) return false;
  RectTransform& view = View();
  view_bounds = view.rect();
  content_bounds = RectIn(*c, view);
  // Content smaller than the view counts as view-sized, grown around the content's pivot.
  const Vector2 excess = view_bounds.size() - content_bounds.size();
  if (excess.x > 0) {
    // View -100 to 100, content 20 to 100 with pivot 1: the excess of 120 moves the low edge to
    // -100, and the content counts as filling the view.
    content_bounds.x -= excess.x * c->pivot.x;
    content_bounds.width = view_bounds.width;
  }
  if (excess.y > 0) {
    content_bounds.y -= excess.y * c->pivot.y;
    content_bounds.height = view_bounds.height;
  }
  return true;
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Rect cb, vb;
  if (movementType == MovementType::Unrestricted || !Bounds(cb, vb)) return {};
  Vector2 offset;
  auto axis = [](float c_min, float c_max, float v_min, float v_max, float d) {
    c_min += d, c_max += d;
    const float min_offset = v_min - c_min;  // positive: the content's low edge is inside the view
    const float max_offset = v_max - c_max;  // negative: the content's high edge is inside the view
    // A low edge above the view's low edge leaves a gap, which the negative correction closes:
    // view from -100, content from -100 and d 30 give -30. The high edge works the same way with a
    // positive correction.
    if (min_offset < -0.001f) return min_offset;
    if (max_offset > 0.001f) return max_offset;
    return 0.0f;
  };
  if (horizontal) offset.x = axis(cb.xMin(), cb.xMax(), vb.xMin(), vb.xMax(), delta.x);
  if (vertical) offset.y = axis(cb.yMin(), cb.yMax(), vb.yMin(), vb.yMax(), delta.y);
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 target) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 position = c->anchoredPosition;
  if (horizontal) position.x = target.x;
  if (vertical) position.y = target.y;
  const Vector2 delta = position - c->anchoredPosition;
  const Vector2 clamp = ClampOffset(delta);
  position = position + clamp;
  // No change, no event: pushing against a clamped edge stays silent.
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if (!isActiveAndEnabled() || !content) return;
  // From where the press began, so the content keeps up with the whole drag.
  if (!View().ScreenToLocal(event.pressPosition, pointer_start_)) return;
  content_start_ = content->anchoredPosition;
  last_position_ = content_start_;
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!View().ScreenToLocal(event.position, local)) return;
  // Counted from the drag's start, not the previous event: a pointer that went past the edge must
  // come back as far before the content moves again.
  MoveContentTo(content_start_ + (local - pointer_start_));
}

void ScrollRect::Update() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    if (dt > 0) velocity_ = (c->anchoredPosition - last_position_) / dt;
  } else if (inertia && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
    // The power makes the slowing independent of the frame rate: at 0.135, 1000 units per second
    // fall to about 367 after half a second, in one step or many.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Magnitude() < kStopSpeed) velocity_ = {};
    const Vector2 before = c->anchoredPosition;
    MoveContentTo(before + velocity_ * dt);
    // Stop on an axis the clamp held back.
    const Vector2 moved = c->anchoredPosition - before;
    // A speed of 600 with dt 0.02 asks for 12 units; less than 6 made means the edge was reached.
    if (std::abs(moved.x) < std::abs(velocity_.x * dt) * 0.5f) velocity_.x = 0;
    if (std::abs(moved.y) < std::abs(velocity_.y * dt) * 0.5f) velocity_.y = 0;
  } else if (!inertia) {
    velocity_ = {};
  }
  // Updated on frames without a drag too, so the drag speed spans a single frame.
  last_position_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return {};
  auto axis = [](float c_min, float c_size, float v_min, float v_size) {
    const float hidden = c_size - v_size;
    // With nothing hidden the division below has no meaning, so the answer is one end or the
    // other.
    if (hidden <= 0.001f) return v_min > c_min + 0.001f ? 1.0f : 0.0f;
    return (v_min - c_min) / hidden;
  };
  return {axis(cb.xMin(), cb.width, vb.xMin(), vb.width), axis(cb.yMin(), cb.height, vb.yMin(), vb.height)};
}

// Listeners may hear two events, one for each axis that moves.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetHorizontalNormalizedPosition(value.x);
  SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Rect cb, vb;
  RectTransform* c = content.Get();
  if (!c || !Bounds(cb, vb)) return;
  const float hidden = cb.width - vb.width;
  // The inverse of normalizedPosition: view from -100, view width 200, content width 400 and value
  // 0.25 put the content's low edge at -150.
  const float wanted_min = vb.xMin() - std::clamp(value, 0.0f, 1.0f) * hidden;
  const float shift = wanted_min - cb.xMin();
  if (std::abs(shift) < 0.001f) return;
  // Neither horizontal nor movementType is consulted, and velocity_ stays, so a glide goes on from
  // here.
  c->anchoredPosition.x += shift;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Rect cb, vb;
  RectTransform* c = content.Get();
  if (!c || !Bounds(cb, vb)) return;
  const float hidden = cb.height - vb.height;
  // Value 1 brings the content's top edge onto the view's top edge.
  const float wanted_min = vb.yMin() - std::clamp(value, 0.0f, 1.0f) * hidden;
  const float shift = wanted_min - cb.yMin();
  if (std::abs(shift) < 0.001f) return;
  c->anchoredPosition.y += shift;
  onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
