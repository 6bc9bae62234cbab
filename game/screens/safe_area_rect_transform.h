#pragma once
// Fits a full-screen UI rectangle to the screen's safe area (the part no notch or rounded
// corner covers), by its anchors; refits in the frame after the area changes.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"

class SafeAreaRectTransform : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Panel;  // its own rectangle, taken when it wakes
  engine::Rect LastSafeArea{0, 0, 0, 0};     // the area last applied, screen pixels

  // Applies the safe area when it differs from the last one applied.
  void Refresh();
  static engine::Rect GetSafeArea();
  // Anchors the rectangle to the area (screen pixels) and keeps it as the last one.
  void ApplySafeArea(engine::Rect area);

 protected:
  void Awake() override;
  void Update() override { Refresh(); }
};
