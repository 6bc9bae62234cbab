#pragma once
// The physics of one world: the colliders and bodies that take part, ray queries against
// them, and the fixed-step work (bodies, then triggers). Made on first use and hung on the
// world; Physics (physics.h) is the face the game uses.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/transform_watch.h"
#include "engine/math/bounds.h"
#include "engine/math/vector.h"
#include "engine/physics/box_tree.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/oriented_box.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/trigger_tracker.h"
#include "engine/physics/world_pose.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

class PhysicsScene : public std::enable_shared_from_this<PhysicsScene> {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  Vector3 gravity{0, -9.81f, 0};  // world units / s^2

  // --- Ray queries (direction of unit length; triggers are never hit)
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance, LayerBits mask);
  // Every collider hit, nearest first; equal distances in the order the colliders joined.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float max_distance, LayerBits mask);

  // --- The fixed step: bodies move, then triggers report. The world calls it.
  void Step(float dt_seconds);

  std::size_t colliderCount() const { return entries_.size(); }
  // How many physics scenes have ended, in any thread; for caches of the current one.
  static std::uint64_t endedCount() { return ended_.load(std::memory_order_acquire); }

  // --- Used by colliders and bodies
  void Register(Collider& collider);
  // With notify, the triggers the collider was in report its exit at once.
  void Unregister(Collider& collider, bool notify);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void ShapeChanged(Collider& collider);

 private:
  friend class TriggerTracker;
  struct Entry {
    Collider* collider;            // registered: alive while in the list
    Ref<Collider> ref;             // for the hits handed out
  };

  // The transforms from a collider's own up to its root, with their change counters when
  // its box was computed. While the first is unchanged, so is its parent, and so on up.
  struct Chain {
    static constexpr int kMaxDepth = 8;
    const Transform* transforms[kMaxDepth] = {};
    std::uint32_t versions[kMaxDepth] = {};
    int depth = -1;  // -1: deeper than kMaxDepth, always recomputed
    // The parent's world pose then, kept while the collider's object has the tree stamp it
    // had (so the same parent) and the transforms above it have their versions.
    bool has_parent_pose = false;
    std::uint64_t tree_stamp = 0;
    WorldPose parent_pose;
    // The own transform's local rotation and scale and the linear part of its world pose
    // then: while the parent's pose is kept and these bits stay, a move only shifts the box.
    bool has_linear = false;
    glm::quat local_rotation;
    glm::vec3 local_scale;
    glm::mat3 linear;
    // Whether the watch holds the transforms the chain runs through now.
    enum class Watch : std::uint8_t { None, Queued, Watched } watch = Watch::None;
  };
  enum class TreeState { Fresh, Refit, Rebuild };

  // World boxes of the registered colliders: those that joined or changed shape, and those
  // whose transforms changed (the moved list).
  void RefreshBoxes();
  // Recomputes the boxes of the colliders whose chains hold a transform changed since
  // boxes_stamp_, found through the transforms' change log; false when the log does not
  // reach back that far.
  bool RefreshMovedByLog(std::uint64_t stamp);
  // Recomputes the box of entry i when a transform on its chain changed, or always.
  void RefreshIfMoved(std::size_t i, bool always = false);
  // Returns whether the chain now runs through other transforms than before.
  bool ComputeBox(std::size_t index);
  static bool Changed(const Chain& chain);
  // Which entries the change of each transform can move, from the chains, afresh.
  void IndexChains();
  // Adds the queued chains to the watch.
  void WatchChains();
  // The entry at last moved to index (or left, when it was the last): per-entry lists follow.
  void MoveEntry(std::size_t last, std::size_t index);
  // The boxes and the tree, caught up with every change.
  void RefreshTree() {
    if (tree_state_ != TreeState::Fresh || boxes_stamp_ != Transform::poseStamp() || !reshaped_.empty())
      CatchUpTree();
  }
  void CatchUpTree();
  RaycastHit MakeHit(std::size_t index, Vector3 origin, Vector3 direction, const BoxRayHit& found) const;
  void StepBodies(float dt);
  void PushOut(Rigidbody& body);

  static inline std::atomic<std::uint64_t> ended_ = 0;

  World& world_;
  int hook_ = 0;
  std::vector<Entry> entries_;
  std::vector<Rigidbody*> bodies_;  // registered: alive while in the list
  std::uint64_t next_join_ = 1;

  struct Found {  // a hit of an all-hits query, before sorting
    std::size_t index;
    BoxRayHit hit;
  };
  std::vector<Found> found_;
  std::vector<std::int32_t> met_;  // boxes an all-hits query's walk met, before the exact test

  // By entry, kept in step with entries_ as colliders join and leave.
  std::vector<OrientedBox> boxes_;
  std::vector<Bounds> aabbs_;
  std::vector<Chain> chains_;
  std::uint64_t boxes_stamp_ = 0;

  // The chains by transform, so that a change in the log finds the entries it moves. The
  // watch knows entries by a watch id of their own, which stays when the entry moves in the
  // list; a chain that comes to run through other transforms (a new parent) is added again,
  // and links of chains gone stay, unused, until the watch is indexed afresh.
  TransformWatch watch_;
  std::vector<std::uint32_t> watch_ids_;     // by entry
  std::vector<std::int32_t> watch_entries_;  // by watch id: the entry, or -1 when it left
  std::size_t watch_garbage_ = 0;            // links left unused, roughly
  std::vector<std::uint32_t> deep_;          // watch ids of chains deeper than kMaxDepth
  std::vector<std::uint32_t> unwatched_;     // entries whose chains are queued for the watch
  std::vector<std::uint32_t> reshaped_;      // entries that joined or changed shape since the last refresh

  // Entries moved since the tree was last refitted, each once.
  std::vector<std::int32_t> tree_moved_;
  std::vector<std::uint8_t> in_tree_moved_;  // by entry
  // Entries whose boxes were computed again since the last trigger step, each once.
  std::vector<std::uint32_t> step_moved_;
  std::vector<std::uint8_t> in_step_moved_;  // by entry
  TreeState tree_state_ = TreeState::Rebuild;
  BoxTree tree_;

  TriggerTracker triggers_;
};

}  // namespace engine
