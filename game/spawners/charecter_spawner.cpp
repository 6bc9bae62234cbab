/*
 * Turns a theme number into a template request whose data travels with it, first to ParentFor and
 * then to SetUp.
 */
#include "game/spawners/charecter_spawner.h"


void CharecterSpawner::SpawnCharecter(int themeNumber, CharecterData data) {
  // Compared before subtracting, so that no stored number overflows.
  if (themeNumber < 1 || static_cast<std::size_t>(themeNumber) > charecterReferences.size()) return;
  // Theme 1 reads index 0; the test above keeps the subtraction from wrapping.
  SpawnObject(charecterReferences[static_cast<std::size_t>(themeNumber) - 1], std::move(data));
}

std::optional<engine::Transform*> CharecterSpawner::ParentFor(const CharecterData& data) const {
  return GivenParent(data.parent);
}

void CharecterSpawner::SetUp(engine::GameObject& person, const CharecterData& data) {
  if (setUpCharecter) setUpCharecter(person, data);
}
