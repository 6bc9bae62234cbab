#pragma once
// The launch splash: starts the first scene load, switches itself off after 7 s and is
// destroyed whenever it is switched off.
#include "engine/core/component.h"

class SplashScreenController : public engine::Component {
 public:
  static constexpr float kShowSeconds = 7;  // game seconds from its start

  // The first scene load.
  void Load_Game();
  void LoadNextScreen();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
};
