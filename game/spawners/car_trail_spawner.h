#pragma once
// Spawns the trail of the selected trail theme behind a car that starts its exit drive.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/spawners/spawner.h"

namespace car_trail_spawner {
struct CarTrailDataForSet {
  engine::Ref<engine::Transform> TrailTransform;  // the anchor whose world position the trail takes
  engine::Ref<engine::Transform> Parent;          // instantiated under it (the car)
};
}  // namespace car_trail_spawner

class CarTrailSpawner : public Spawner<CarTrailSpawner, car_trail_spawner::CarTrailDataForSet> {
 public:
  using CarTrailDataForSet = car_trail_spawner::CarTrailDataForSet;

  // Spawns the template of ThemeSavedDataManager::TrailThemeNumber() (theme n is entry n - 1).
  // A theme without an entry spawns nothing; an invalid key is logged and spawns nothing. A
  // request whose Parent is gone when its instantiation would start is dropped.
  void SpawnCarTrail(CarTrailDataForSet data);

  // --- Set by the "Spawner" template: one trail template per trail theme
  void SetCarTrailReference(std::vector<ContentRef> references) { carTrailReference = std::move(references); }
  const std::vector<ContentRef>& CarTrailReference() const { return carTrailReference; }

 protected:
  std::optional<engine::Transform*> ParentFor(const CarTrailDataForSet& data) const override;
  void SetUp(engine::GameObject& trail, const CarTrailDataForSet& data) override;

 private:
  std::vector<ContentRef> carTrailReference;
};
