#pragma once
// Static batching: the mesh renderers of objects that never move, merged per material into
// one mesh each, its vertices baked in world space, so a built level is a few draws.
//
// The objects stay (colliders, game code) and their renderers stay enabled; a renderer whose
// mesh is in a batch is only left out of the draw list. A member leaves its batch for good
// once it (or a parent) is moved, or it is destroyed, switched off, or given another mesh,
// new mesh data or another material: the batch is baked again without it before the next
// frame is drawn, and a member still switched on draws itself from then on. Nothing of it
// stays on screen where it was.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class World;
class GameObject;
class Mesh;
class Material;
class MeshRenderer;

class StaticBatching {
 public:
  struct Batch {
    std::shared_ptr<Material> material;  // as the members share it; empty: the default one
    std::shared_ptr<Mesh> mesh;          // world space
  };

  explicit StaticBatching(World& world);  // a world service: use Of
  ~StaticBatching();
  StaticBatching(const StaticBatching&) = delete;
  StaticBatching& operator=(const StaticBatching&) = delete;

  static StaticBatching& Of(World& world);

  // Merges the mesh renderers on these objects (their own, not their children's) that are
  // switched on, have a mesh and an opaque material, into the batch of their material;
  // returns how many joined. Transparent ones stay as they are: they are drawn sorted.
  int Combine(const std::vector<Ref<GameObject>>& objects);
  // Lets go of the members that left (see above) and bakes their batches again. Costs a
  // few checks per member; the renderer calls it before drawing, the Render phase as well.
  void Refresh();
  // Every member leaves: each draws itself again (to compare with unbatched drawing).
  void ReleaseAll();

  // The batches with members, in the order their materials first joined.
  const std::vector<Batch>& batches() const { return batches_; }
  std::size_t memberCount() const;
  // Whether the renderer's mesh is drawn by a batch now.
  static bool Contains(const MeshRenderer& renderer);

 private:
  struct Member;
  struct Group;
  // Bakes the group's members into its mesh.
  static void Bake(Group& group);
  static bool StillInPlace(const Member& member);

  World& world_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<Batch> batches_;  // one per group with members
};

}  // namespace engine
