#pragma once
// A component that sets rectangles during the UI layout pass (step 7 of the frame, after
// LateUpdate): deepest objects first, so that a parent sees its children's sizes; on one
// object, size fitters before the groups that place children.
#include "engine/ui/ui_behaviour.h"

namespace engine {

class LayoutController : public UIBehaviour {
 public:
  virtual void ApplyLayout() = 0;
  // Lower runs first among the controllers of one object.
  virtual int layoutPriority() const { return 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
