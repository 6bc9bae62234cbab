#pragma once
// The barrier's arm: swings open (local z -60 degrees) as a leaving car comes up to the
// barrier and closed again once it has passed. A leaving car asks at every physics step, so
// each call starts a new swing from where the arm stands.
#include "engine/tween/tween.h"
#include "game/base/singleton_component.h"
#include "game/gameplay/exit_drive_def.h"

class BarricadeArmMovement : public SingletonComponent<BarricadeArmMovement> {
 public:
  static constexpr float _time = DefaultExitDriveDef().armSwingSeconds;  // seconds per swing
  // Stops the latest closing swing where it is and swings open.
  void OpenBarricade();
  // Swings closed unless the latest opening swing is still running.
  void Close_Barricade();

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  engine::Tween _open, _close;
};
