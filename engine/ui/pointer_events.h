#pragma once
// Pointer callbacks as plain functions, for objects that want presses or drags without a
// component class of their own. A slot left empty is not taken, so the callback goes on to
// the parents.
#include <functional>

#include "engine/ui/ui_behaviour.h"

namespace engine {

class PointerEvents : public UIBehaviour {
 public:
  using Slot = std::function<void(PointerEventData&)>;
  Slot onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

  unsigned pointerHandlers() const override;
  void OnPointerDown(PointerEventData& e) override { Call(onPointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Call(onPointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Call(onPointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Call(onBeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Call(onDrag, e); }
  void OnEndDrag(PointerEventData& e) override { Call(onEndDrag, e); }

 private:
  static void Call(const Slot& slot, PointerEventData& e) {
    if (slot) {
      auto copy = slot;  // the slot may replace itself
      copy(e);
    }
  }
};

}  // namespace engine
