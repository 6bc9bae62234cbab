#pragma once
// Spawns the pieces of the road ring and the exit road under the level builder's road parent.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "game/spawners/spawner.h"

namespace road_spawner {
struct RoadDataForSet {
  engine::Vector3 Position;  // world position
  engine::Vector3 Rotation;  // Euler angles, degrees, relative to the road parent
};
}  // namespace road_spawner

class RoadSpawner : public Spawner<RoadSpawner, road_spawner::RoadDataForSet> {
 public:
  using RoadDataForSet = road_spawner::RoadDataForSet;

  // Spawns roadReference[roadType]; a type without an entry spawns nothing, an invalid key is
  // logged and spawns nothing.
  void SpawnRoad(RoadDataForSet data, int roadType);

  // --- Set by the "Spawner" template: straight, corner, exit corner
  void SetRoadReference(std::vector<ContentRef> references) { roadReference = std::move(references); }
  const std::vector<ContentRef>& RoadReference() const { return roadReference; }

  // --- Registered by the level builder's layer: where pieces go (nullptr: the scene's root)
  // and the shared road material (none: pieces keep their own).
  static inline std::function<engine::Transform*()> roadParent;
  static inline std::function<std::shared_ptr<engine::Material>()> roadMaterial;

 protected:
  std::optional<engine::Transform*> ParentFor(const RoadDataForSet&) const override;
  // Places the piece, sets its scale to 1 and gives it the shared road material (when the
  // scene has a road controller with one).
  void SetUp(engine::GameObject& piece, const RoadDataForSet& data) override;

 private:
  std::vector<ContentRef> roadReference;
};
