#pragma once
// One pointer's press as the UI event system hands it to handlers. Positions are screen
// pixels, origin bottom-left, y up.
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // now
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // since the previous event of this pointer
  Ref<GameObject> pointerEnter;  // the top-most raycast target under the press
  Ref<GameObject> pointerPress;  // the object that took the press (down handler, else click handler)
  Ref<GameObject> pointerDrag;   // the object that takes drags
  bool dragging = false;
  bool eligibleForClick = false;  // cleared when a drag of another object takes over
};

// Which pointer callbacks a UI behaviour takes; combine with |.
enum PointerHandler : unsigned {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kInitializePotentialDrag = 1u << 3,
  kBeginDrag = 1u << 4,
  kDrag = 1u << 5,
  kEndDrag = 1u << 6,
};

}  // namespace engine
