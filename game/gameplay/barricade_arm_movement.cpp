/*
 * Swings the arm with two tweens on one transform: opening kills a closing swing, while a close
 * request during an opening swing is dropped, not queued.
 */
#include "game/gameplay/barricade_arm_movement.h"

void BarricadeArmMovement::OpenBarricade() {
  if (_close.IsActive()) _close.Kill(false);
  _open = engine::Tween::LocalRotate(transform(), engine::Vector3{0, 0, DefaultExitDriveDef().armOpenDegrees}, _time)
              .SetEase(engine::Ease::OutSine);
}

void BarricadeArmMovement::Close_Barricade() {
  if (_open.IsActive()) return;
  _close = engine::Tween::LocalRotate(transform(), engine::Vector3{0, 0, 0}, _time).SetEase(engine::Ease::OutSine);
}
