#pragma once
// The toast template's component: the toast removes itself when its animation ends.
#include "engine/core/component.h"

class ToastManager : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.0f;
  void Complete_Toast_Animation();

 protected:
  void Awake() override;
  void Start() override;
};
