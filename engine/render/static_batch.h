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
#include "engine/core/transform_watch.h"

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
  // look-up per transform change, a few checks per moved member, and a few checks per member
  // only after a member's renderer or filter changed (they count their own changes) or a
  // baked mesh was edited; other objects coming and going cost nothing. The renderer calls
  // it before drawing, the Render phase as well.
  void Refresh();
  // Every member leaves: each draws itself again (to compare with unbatched drawing).
  void ReleaseAll();

  // The batches with members, in the order their materials first joined.
  const std::vector<Batch>& batches() const { return batches_; }
  std::size_t memberCount() const;
  // Whether the renderer's mesh is drawn by a batch now.
  static bool Contains(const MeshRenderer& renderer);
  // How many times a refresh has looked at a member (for tests and benchmarks).
  std::uint64_t memberLooks() const { return member_looks_; }

 private:
  struct Member;
  struct Group;
  // Bakes the group's members into its mesh.
  static void Bake(Group& group);
  // Whether the member's object and its parents are those baked, with the poses baked.
  static bool StillInPlace(const Member& member);
  // Whether the renderer is switched on, with the material, mesh and mesh data baked.
  static bool StillAsBaked(const Member& member, const Group& group);
  // StillAsBaked while no object was destroyed and none switched on or off or moved to
  // another parent since the last refresh: the renderer and filter are then as they were.
  static bool QuickAsBaked(const Member& member, const Group& group);
  // Which members each transform on their chains moves, and the meshes baked.
  void IndexChains();
  // Whether a baked mesh has new data since it was baked.
  bool MeshEdited() const;
  // Whether the member is as baked and, when it may have moved, in place; reads raw
  // pointers when quick.
  bool Stays(const Member& member, const Group& group, bool quick, bool moved);
  // Lets go of the members found leaving and bakes their groups again.
  void LetGo();

  World& world_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<Batch> batches_;  // one per group with members
  // The members by number (group, place in it), and the transforms on their chains.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> numbered_;
  std::vector<std::uint8_t> moved_;  // by number: a transform on its chain changed
  std::vector<std::uint32_t> moved_list_;  // the numbers with moved_ set
  // The meshes baked, each with its revision then (members hold them).
  std::vector<std::pair<const Mesh*, std::uint32_t>> baked_meshes_;
  std::uint64_t member_looks_ = 0;
  TransformWatch chains_;
  bool indexed_ = false;
  std::uint64_t checked_stamp_ = 0;  // the transforms' change stamp when last looked at
  // Object::DestroyCount and GameObject::TreeStampNow then; none yet: all checked in full.
  std::uint64_t checked_destroys_ = ~std::uint64_t{0}, checked_trees_ = ~std::uint64_t{0};
  // The change counts of batched renderers, their filters, and meshes then.
  struct Signals {
    std::uint64_t renderers = 0, filters = 0, meshes = 0;
    bool operator==(const Signals&) const = default;
  };
  Signals checked_signals_;
  // Every member's renderer had its OnEnable, and its filter its Awake, at the last look.
  bool all_on_ = false;
};

}  // namespace engine
