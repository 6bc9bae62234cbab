#pragma once
// A soft mask: the children of its object show only inside its rectangle, faded by the mask
// picture's alpha. The renderer reads the data; pointer presses outside the rectangle do not
// reach the children either.
#include "engine/ui/sprite.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class SoftMask : public UIBehaviour {
 public:
  Sprite sprite;            // the mask's alpha; empty: the plain rectangle
  float softness = 0;       // width of the faded border, canvas units
  bool showMaskGraphic = false;  // whether the mask's own image is drawn as well
};

// Marks a graphic's subtree as taking part in soft masking, with how.
class SoftMaskable : public UIBehaviour {
 public:
  enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
  bool useStencil = false;
  MaskInteraction maskInteraction = MaskInteraction::None;
};

}  // namespace engine
