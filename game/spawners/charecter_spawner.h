#pragma once
// Spawns the walking people of the selected character theme and gives each its path.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/level/level_data.h"
#include "game/spawners/spawner.h"

namespace charecter_spawner {
struct CharecterData {
  std::vector<Float_Vector> pathData;     // the walking path, record points
  engine::Ref<engine::Transform> parent;  // instantiated under it
};
}  // namespace charecter_spawner

class CharecterSpawner : public Spawner<CharecterSpawner, charecter_spawner::CharecterData> {
 public:
  using CharecterData = charecter_spawner::CharecterData;

  // Registered by the walkers' layer: hands a new walking person its path.
  static inline std::function<void(engine::GameObject&, const CharecterData&)> setUpCharecter;

  // Spawns the template of the character theme (theme n is entry n - 1); a theme without an
  // entry spawns nothing.
  void SpawnCharecter(int themeNumber, CharecterData data);

  // --- Set by the "Spawner" template: one walking-person template per character theme
  void SetCharecterReferences(std::vector<ContentRef> references) { charecterReferences = std::move(references); }
  const std::vector<ContentRef>& CharecterReferences() const { return charecterReferences; }

 protected:
  std::optional<engine::Transform*> ParentFor(const CharecterData& data) const override;
  void SetUp(engine::GameObject& person, const CharecterData& data) override;

 private:
  std::vector<ContentRef> charecterReferences;
};
