/*
 * Maps a car's scale to a template and requests it; the spawn pattern later calls ParentFor as
 * instantiation starts and SetUp on the finished object.
 */
#include "game/spawners/car_spawner.h"

#include "game/level/level_selection.h"


void CarSpawner::SpawnCar(CarDataForSet data) {
  const auto type = static_cast<std::size_t>(CarTypeOf(data.CarDataNew.Scale.x, data.CarDataNew.Scale.z));
  if (type >= carReferences.size()) return;
  const ContentRef& reference = carReferences[type];
  if (!KeyIsValid(reference)) return;
  SpawnObject(reference, std::move(data));
}

std::optional<engine::Transform*> CarSpawner::ParentFor(const CarDataForSet&) const {
  // A null parent still fills the optional, so the request goes ahead.
  return carParent ? carParent() : nullptr;
}

void CarSpawner::SetUp(engine::GameObject& car, const CarDataForSet& data) {
  if (setUpCar) setUpCar(car, data);
}
