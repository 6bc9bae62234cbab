#pragma once
// Spawns the cars of the level record under the level builder's car parent and hands each to
// the level builder's SetCarData.
#include <functional>
#include <vector>

#include "game/level/level_data.h"
#include "game/level/level_selection.h"
#include "game/spawners/spawner.h"

namespace car_spawner {
struct CarDataForSet {
  int index = 0;            // the car's position in the record's car list, from 0
  ::CarDataNew CarDataNew;  // that car of the level record
};
}  // namespace car_spawner

class CarSpawner : public Spawner<CarSpawner, car_spawner::CarDataForSet> {
 public:
  using CarDataForSet = car_spawner::CarDataForSet;

  // Spawns the template of the car's length class (X3 0, X4 1, X5 2, from its Scale). A class
  // without an entry spawns nothing; an invalid key is logged and spawns nothing.
  void SpawnCar(CarDataForSet data);

  // --- Set by the "Spawner" template: one car template per CarType value
  void SetCarReferences(std::vector<ContentRef> references) { carReferences = std::move(references); }
  const std::vector<ContentRef>& CarReferences() const { return carReferences; }

  // --- Registered by the level builder's layer: where cars go (nullptr: the scene's root) and
  // how each new car is dressed.
  static inline std::function<engine::Transform*()> carParent;
  static inline std::function<void(engine::GameObject&, const CarDataForSet&)> setUpCar;

 protected:
  std::optional<engine::Transform*> ParentFor(const CarDataForSet& data) const override;
  void SetUp(engine::GameObject& car, const CarDataForSet& data) override;
  bool SetUpAfterNotifier() const override { return true; }

 private:
  std::vector<ContentRef> carReferences;
};
