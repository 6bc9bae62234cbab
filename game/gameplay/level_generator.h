#pragma once
// Builds the board of the level in play when its environment scene loads.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "game/gameplay/level_data.h"
#include "game/spawners/car_spawner.h"
#include "game/state/singleton_component.h"

class VehicleController;

class LevelGenerator : public SingletonComponent<LevelGenerator> {
 public:
  // The live cars of the level, in the order they started.
  std::vector<engine::Ref<VehicleController>> vehicleControllers;

  // --- Containers of spawned objects, set in the scene
  engine::Ref<engine::GameObject> carObjectParent;
  engine::Ref<engine::GameObject> roadParent;

  // The containers' transforms; nullptr when unset or gone (the scene's root is used then).
  engine::Transform* Get_CarParent() const;
  engine::Transform* Get_RoadParent() const;
  // (x, y, z) of a record's point.
  static engine::Vector3 Get_Vector(const Float_Vector& point);

  // Dresses a car the car spawner has just made: its name is the record index, it stands at
  // the record's x and z at height -4, and a car wider than long is turned to (0, 90, 0).
  void SetCarData(engine::GameObject& car, const CarSpawner::CarDataForSet& data);

 protected:
  void Start() override;

 private:
  engine::Routine Build();
};
