#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport along the
// enabled axes. Clamped movement keeps the content covering the viewport (content smaller
// than the viewport stays at its pivot's side); with inertia the content glides on after
// a release and slows by decelerationRate per second.
//
// Normalized positions run 0 to 1: horizontal 0 shows the content's left edge, vertical 0
// its bottom edge (1: the top). The content is a direct child of the viewport.
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second
  UIEvent<Vector2> onValueChanged{"ScrollRect.onValueChanged"};

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  Vector2 velocity() const { return velocity_; }  // canvas units per second
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  unsigned pointerHandlers() const override { return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag; }
  void OnInitializePotentialDrag(PointerEventData&) override { velocity_ = {}; }
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData&) override { dragging_ = false; }

 protected:
  void Update() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return true; }

 private:
  RectTransform& View() const;
  // Content and view bounds in the view's space.
  bool Bounds(Rect& content_bounds, Rect& view_bounds) const;
  // Moves the content so that its anchored position is target, clamped; tells listeners.
  void MoveContentTo(Vector2 target);
  Vector2 ClampOffset(Vector2 delta) const;

  bool dragging_ = false;
  Vector2 pointer_start_;  // in the view's space
  Vector2 content_start_;  // content's anchored position at the drag's start
  Vector2 velocity_;
  Vector2 last_position_;
};

}  // namespace engine
