#pragma once
// On a popup template: whether the coin counter shows while this popup is open. Shown (or
// hidden) 0.04 s after the popup is switched on; shown again when the popup goes.
#include "engine/core/component.h"

class CoinShowHide : public engine::Component {
 public:
  static constexpr float kShowDelaySeconds = 0.04f;
  bool isShow = true;

  void CoinEnable();
  void Enable_Coin();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};
