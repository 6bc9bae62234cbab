/*
 * Requests a road piece by type, then places and dresses it in SetUp once the spawn pattern has
 * instantiated it under the road parent.
 */
#include "game/spawners/road_spawner.h"

#include "engine/render/mesh_renderer.h"

void RoadSpawner::SpawnRoad(RoadDataForSet data, int roadType) {
  if (roadType < 0 || static_cast<std::size_t>(roadType) >= roadReference.size()) return;
  const ContentRef& reference = roadReference[static_cast<std::size_t>(roadType)];
  if (!KeyIsValid(reference)) return;
  SpawnObject(reference, std::move(data));
}

std::optional<engine::Transform*> RoadSpawner::ParentFor(const RoadDataForSet&) const {
  return roadParent ? roadParent() : nullptr;
}

void RoadSpawner::SetUp(engine::GameObject& piece, const RoadDataForSet& data) {
  engine::Transform& transform = piece.transform();
  transform.SetPosition(data.Position);
  // Unlike the position, this is local, so a turned road parent turns the piece too.
  transform.SetLocalEulerAngles(data.Rotation);
  transform.SetLocalScale(engine::Vector3::One());
  auto renderer = piece.GetComponent<engine::MeshRenderer>();
  // A piece without a renderer, or a null material, skips only this step.
  if (roadMaterial && renderer)
    if (auto material = roadMaterial()) renderer->SetSharedMaterial(std::move(material));
}
