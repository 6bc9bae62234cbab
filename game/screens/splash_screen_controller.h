#pragma once
// The launch splash: starts the first scene load and switches itself off after 7 s.
#include "engine/core/component.h"

class SplashScreenController : public engine::Component {
 public:
  void Load_Game();
  void LoadNextScreen();
  static constexpr float kShowSeconds = 7;

 protected:
  void Awake() override;
  void Start() override;
};
