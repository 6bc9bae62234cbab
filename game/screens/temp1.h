#pragma once
// A persistent camera for a second display: at the end of its first frame it sends the camera
// on its object to display 1, or, with one display only, switches that camera off.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class Temp1 : public engine::Component {
 public:
  static engine::Ref<Temp1> Instance;

  static constexpr int kDisplay = 1;  // the second display

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine SendCameraToSecondDisplay();
};
