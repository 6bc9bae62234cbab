/*
 * Replaces the stored path with the record's points at one fixed height and moves the object to
 * the first of them.
 */
#include "game/gameplay/moving_obstacle_controller.h"

#include "engine/core/transform.h"
#include "game/gameplay/level_generator.h"

void MovingObstacleController::Set_Path(const std::vector<Float_Vector>& path) {
  _listPathData.clear();
  for (const Float_Vector& point : path) {
    engine::Vector3 world = LevelGenerator::Get_Vector(point);
    world.y = _offSetInY;
    _listPathData.push_back(world);
  }
  // Calling front() on an empty vector is undefined.
  if (!_listPathData.empty()) transform().SetPosition(_listPathData.front());
}
