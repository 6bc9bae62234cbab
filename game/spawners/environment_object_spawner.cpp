/*
 * Requests walls, corners and randomly drawn obstacles. Each piece is made at the scene's root,
 * posed there and only then moved under its container.
 */
#include "game/spawners/environment_object_spawner.h"

#include "engine/core/random.h"

void EnvironmentObjectSpawner::SpawnedEnvironmentObject(TransformData data) {
  // An empty list leaves no index to draw, so it has to return before the draw.
  if (environmentObjects.empty()) return;
  const int drawn = engine::Random::Range(0, static_cast<int>(environmentObjects.size()));
  const ContentRef& reference = environmentObjects[static_cast<std::size_t>(drawn)];
  if (!KeyIsValid(reference)) return;
  SpawnObject(reference, std::move(data));
}

void EnvironmentObjectSpawner::SpawnWall(TransformData data) { SpawnObject(wallReference, std::move(data)); }

void EnvironmentObjectSpawner::SpawnWallCorner(TransformData data) {
  SpawnObject(wallCornerReference, std::move(data));
}

void EnvironmentObjectSpawner::SetUp(engine::GameObject& piece, const TransformData& data) {
  engine::Transform& transform = piece.transform();
  transform.SetPosition(data.Position);
  transform.SetLocalEulerAngles(data.Rotation);  // at the root: world angles
  // This must follow the two pose calls: they set world values only while the piece has no parent,
  // and the true argument keeps that pose under the container. If the container is gone, the piece
  // stays at the root.
  if (engine::Transform* parent = data.Parent.Get()) transform.SetParent(parent, true);
}
