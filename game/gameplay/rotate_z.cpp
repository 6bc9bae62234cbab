/*
 * Keeps its own running angle, so a rotation set elsewhere after Start is overwritten at the next
 * update.
 */
#include "game/gameplay/rotate_z.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

void RotateZ::Start() { angle = transform().eulerAngles(); }

void RotateZ::Update() {
  angle.z -= gameObject().world().deltaTime() * speed;
  transform().SetEulerAngles(angle);
}
