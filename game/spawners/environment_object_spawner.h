#pragma once
// Spawns walls, wall corners and inner obstacles at the scene's root, places them and moves
// them under their container.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "game/spawners/spawner.h"

namespace environment_object_spawner {
struct TransformData {
  engine::Vector3 Position;               // world position
  engine::Vector3 Rotation;               // Euler angles, degrees, world
  engine::Ref<engine::Transform> Parent;  // moved under it, keeping its world pose
};
}  // namespace environment_object_spawner

class EnvironmentObjectSpawner : public Spawner<EnvironmentObjectSpawner, environment_object_spawner::TransformData> {
 public:
  using TransformData = environment_object_spawner::TransformData;

  // An inner obstacle, drawn uniformly from environmentObjects; an empty list spawns nothing,
  // an invalid key is logged and spawns nothing.
  void SpawnedEnvironmentObject(TransformData data);
  void SpawnWall(TransformData data);
  void SpawnWallCorner(TransformData data);

  // --- Set by the "Spawner" template
  void SetEnvironmentObjects(std::vector<ContentRef> references) { environmentObjects = std::move(references); }
  void SetWallReference(ContentRef reference) { wallReference = std::move(reference); }
  void SetWallCornerReference(ContentRef reference) { wallCornerReference = std::move(reference); }
  const std::vector<ContentRef>& EnvironmentObjects() const { return environmentObjects; }
  const ContentRef& WallReference() const { return wallReference; }
  const ContentRef& WallCornerReference() const { return wallCornerReference; }

 protected:
  std::optional<engine::Transform*> ParentFor(const TransformData&) const override { return nullptr; }
  void SetUp(engine::GameObject& piece, const TransformData& data) override;

 private:
  std::vector<ContentRef> environmentObjects;
  ContentRef wallReference;
  ContentRef wallCornerReference;
};
