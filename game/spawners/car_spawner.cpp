/*
 * Picks a car template by length class and requests it; the parent is looked up when the
 * instantiation starts, and the record is applied when the car exists.
 */
#include "game/spawners/car_spawner.h"

#include "game/gameplay/get_car.h"
#include "game/gameplay/level_generator.h"

void CarSpawner::SpawnCar(CarDataForSet data) {
  const auto type = static_cast<std::size_t>(GetCar::Get_CarType(LevelGenerator::Get_Vector(data.CarDataNew.Scale)));
  // The type is unsigned here, so a negative class becomes a huge index and is turned away too.
  if (type >= carReferences.size()) return;
  const ContentRef& reference = carReferences[type];
  if (!KeyIsValid(reference)) return;
  SpawnObject(reference, std::move(data));
}

std::optional<engine::Transform*> CarSpawner::ParentFor(const CarDataForSet&) const {
  auto builder = LevelGenerator::Instance();
  // A null parent puts the car at the active scene's root; only nullopt would drop the request.
  return builder ? builder->Get_CarParent() : nullptr;
}

void CarSpawner::SetUp(engine::GameObject& car, const CarDataForSet& data) {
  // The notifier is already in place at this point, so a car destroyed inside SetCarData is still
  // reported to the pattern.
  if (auto builder = LevelGenerator::Instance()) builder->SetCarData(car, data);
}
