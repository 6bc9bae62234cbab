#pragma once
// Sizes its object's rectangle to what the object's other UI components prefer (a label's
// text, an image's sprite, a grid's cells), along each axis that is not left unconstrained.
// Runs in the UI layout pass.
#include "engine/ui/layout_controller.h"

namespace engine {

class ContentSizeFitter : public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void ApplyLayout() override;
  int layoutPriority() const override { return 0; }
};

}  // namespace engine
