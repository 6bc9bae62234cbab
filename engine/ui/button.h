#pragma once
// A push button: a click (press and release on it) calls the onClick listeners when the
// button is interactable, active and enabled.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<> onClick{"Button.onClick"};

  // A click from code: the same rule as a pointer click.
  void Press();

  void OnPointerClick(PointerEventData&) override { Press(); }
};

}  // namespace engine
