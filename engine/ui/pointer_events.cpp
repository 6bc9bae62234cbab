#include "engine/ui/pointer_events.h"

namespace engine {

unsigned PointerEvents::pointerHandlers() const {
  unsigned handlers = 0;
  if (onPointerDown) handlers |= kPointerDown;
  if (onPointerUp) handlers |= kPointerUp;
  if (onPointerClick) handlers |= kPointerClick;
  // Any drag slot takes the whole drag; the event system finds drag handlers by kDrag.
  if (onBeginDrag || onDrag || onEndDrag) handlers |= kBeginDrag | kDrag | kEndDrag;
  return handlers;
}

}  // namespace engine
