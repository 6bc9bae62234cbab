#pragma once
// Builds the board of the level in play when its environment scene loads.
#include "engine/core/routine.h"
#include "game/state/singleton_component.h"

class LevelGenerator : public SingletonComponent<LevelGenerator> {
 protected:
  void Start() override;

 private:
  engine::Routine Build();
};
