#pragma once
// Base of the controls the player presses: whether it takes presses now, and whether a
// press is held on it.
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Selectable : public UIBehaviour {
 public:
  // A control that is not interactable still sits under the pointer: its graphic takes the
  // press, so nothing below it gets the click.
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the picture that shows the control's state

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }

  unsigned pointerHandlers() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerDown(PointerEventData&) override { pressed_ = IsInteractable(); }
  void OnPointerUp(PointerEventData&) override { pressed_ = false; }

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
