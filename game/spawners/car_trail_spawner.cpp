/*
 * Requests the trail of the theme selected at call time; the spawn pattern then asks ParentFor for
 * the car and has SetUp move the new trail to its anchor.
 */
#include "game/spawners/car_trail_spawner.h"

#include "game/state/theme_saved_data_manager.h"

void CarTrailSpawner::SpawnCarTrail(CarTrailDataForSet data) {
  // Compared before subtracting, so that no stored number overflows.
  const int theme = ThemeSavedDataManager::TrailThemeNumber();
  // With 4 entries, themes 1 to 4 pass and read indexes 0 to 3.
  if (theme < 1 || static_cast<std::size_t>(theme) > carTrailReference.size()) return;
  const ContentRef& reference = carTrailReference[static_cast<std::size_t>(theme) - 1];
  if (!KeyIsValid(reference)) return;
  SpawnObject(reference, std::move(data));
}

std::optional<engine::Transform*> CarTrailSpawner::ParentFor(const CarTrailDataForSet& data) const {
  return GivenParent(data.Parent);
}

void CarTrailSpawner::SetUp(engine::GameObject& trail, const CarTrailDataForSet& data) {
  // If the anchor is gone by now, the trail stays where it was instantiated.
  if (engine::Transform* anchor = data.TrailTransform.Get()) trail.transform().SetPosition(anchor->position());
}
