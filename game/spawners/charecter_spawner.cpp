#include "game/spawners/charecter_spawner.h"


void CharecterSpawner::SpawnCharecter(int themeNumber, CharecterData data) {
  const int entry = themeNumber - 1;
  if (entry < 0 || static_cast<std::size_t>(entry) >= charecterReferences.size()) return;
  SpawnObject(charecterReferences[static_cast<std::size_t>(entry)], std::move(data));
}

std::optional<engine::Transform*> CharecterSpawner::ParentFor(const CharecterData& data) const {
  return GivenParent(data.parent);
}

void CharecterSpawner::SetUp(engine::GameObject& person, const CharecterData& data) {
  if (setUpCharecter) setUpCharecter(person, data);
}
