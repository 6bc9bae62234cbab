#pragma once
// Base of the UI components: the rectangle they sit in, the pointer callbacks the UI event
// system delivers, and the preferred sizes layout reads.
//
// A subclass that wants pointer callbacks overrides pointerHandlers() to name them and the
// matching On... methods. The event system sends a callback to the nearest object, from the
// one under the pointer up through its parents, that has an active, enabled behaviour taking
// it; every such behaviour on that object gets it.
#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
 public:
  // The object's rectangle; added when missing.
  RectTransform& rectTransform() const;

  // --- Layout: preferred and minimum sizes (canvas units); negative when this has none.
  virtual float preferredWidth() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float minWidth() const { return -1; }
  virtual float minHeight() const { return -1; }

  // --- Pointer callbacks
  virtual unsigned pointerHandlers() const { return 0; }
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}

 protected:
  void Awake() override;  // adds the rectangle; subclasses that override it call it
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
