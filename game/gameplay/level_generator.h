#pragma once
// Builds the board of the level in play when its environment scene loads.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/state/singleton_component.h"

class VehicleController;

class LevelGenerator : public SingletonComponent<LevelGenerator> {
 public:
  // The live cars of the level, in the order they started.
  std::vector<engine::Ref<VehicleController>> vehicleControllers;

 protected:
  void Start() override;

 private:
  engine::Routine Build();
};
