#pragma once
// The toast template's component: the toast removes itself when its animation ends (the
// animation's last event calls Complete_Toast_Animation).
#include "engine/core/component.h"

class ToastManager : public engine::Component {
 public:
  void Complete_Toast_Animation();

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};
