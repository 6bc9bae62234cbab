#pragma once
// On a button: plays a sound of the sound catalogue on each click.
#include <string>

#include "engine/core/component.h"

class ButtonSound : public engine::Component {
 public:
  std::string soundId = "Click";

  void PlaySound();

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};
