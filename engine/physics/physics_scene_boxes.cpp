// A physics scene's world boxes, kept current: the moved list (the entries whose transforms
// changed, found through the transforms' change log) and the tree refitted along their paths.
// Colliders that join or leave change only their own entries.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool PhysicsScene::ComputeBox(std::size_t index) {
  const Collider& collider = *entries_[index].collider;
  const Transform& own = collider.transform();
  Chain& chain = chains_[index];
  const std::uint64_t tree_stamp = collider.gameObject().treeStamp();
  // The parent's pose noted last time still holds when the object kept its parent and no
  // transform above it changed since.
  bool parent_kept = chain.has_parent_pose && chain.tree_stamp == tree_stamp;
  const int noted_depth = chain.depth;
  bool relinked = false;
  int depth = 0;
  for (const Transform* t = &own; t; t = t->parent()) {
    if (depth == Chain::kMaxDepth) {
      depth = -1;
      break;
    }
    relinked |= chain.transforms[depth] != t;
    if (depth > 0 && (chain.transforms[depth] != t || chain.versions[depth] != t->poseVersion())) parent_kept = false;
    chain.transforms[depth] = t;
    chain.versions[depth] = t->poseVersion();
    ++depth;
  }
  chain.depth = depth;
  chain.tree_stamp = tree_stamp;
  // Chains deeper than kMaxDepth are not indexed by their transforms.
  const bool relinked_now = depth != noted_depth || (depth >= 0 && relinked);
  const Transform* parent = own.parent();
  if (depth < 0) {
    chain.has_parent_pose = false;
    chain.has_linear = false;
    boxes_[index] = collider.WorldBox();
    aabbs_[index] = boxes_[index].Aabb();
    return relinked_now;
  }
  // With no parent, the same depth as last time means no parent then either.
  const bool parent_same = noted_depth == depth && (!parent || parent_kept);
  if (parent && !parent_same) chain.parent_pose = PoseOf(*parent);
  chain.has_parent_pose = parent != nullptr;
  const glm::quat rotation = own.localRotation().q;
  const glm::vec3 scale = own.localScale().ToGlm();
  if (parent_same && chain.has_linear && SameBits(rotation, chain.local_rotation) &&
      SameBits(scale, chain.local_scale)) {
    // Turn and scale as before: the box only shifts; its axes, half sizes and extents stay.
    const glm::vec3 local = own.localPosition().ToGlm();
    WorldPose pose;
    pose.linear = chain.linear;
    pose.translation = parent ? chain.parent_pose.linear * local + chain.parent_pose.translation : local;
    boxes_[index].center = collider.CenterAt(pose);
    aabbs_[index].center = boxes_[index].center;
    return relinked_now;
  }
  const WorldPose pose = parent ? Compose(chain.parent_pose, LocalPose(own)) : LocalPose(own);
  chain.has_linear = true;
  chain.local_rotation = rotation;
  chain.local_scale = scale;
  chain.linear = pose.linear;
  boxes_[index] = collider.BoxAt(pose);
  aabbs_[index] = boxes_[index].Aabb();
  return relinked_now;
}

bool PhysicsScene::Changed(const Chain& chain) {
  if (chain.depth < 0) return true;
  for (int k = 0; k < chain.depth; ++k)
    if (chain.transforms[k]->poseVersion() != chain.versions[k]) return true;
  return false;
}

void PhysicsScene::RefreshIfMoved(std::size_t i, bool always) {
  Chain& chain = chains_[i];
  if (!always && !Changed(chain)) return;
  // A chain through other transforms (a new parent) goes to the watch again.
  if (ComputeBox(i) && chain.watch == Chain::Watch::Watched) {
    chain.watch = Chain::Watch::None;
    watch_garbage_ += Chain::kMaxDepth;
  }
  if (chain.watch == Chain::Watch::None) {
    chain.watch = Chain::Watch::Queued;
    unwatched_.push_back(static_cast<std::uint32_t>(i));
  }
  if (!in_tree_moved_[i]) {
    in_tree_moved_[i] = 1;
    tree_moved_.push_back(static_cast<std::int32_t>(i));
  }
  if (!in_step_moved_[i]) {
    in_step_moved_[i] = 1;
    step_moved_.push_back(static_cast<std::uint32_t>(i));
  }
}

void PhysicsScene::IndexChains() {
  watch_.Clear();
  deep_.clear();
  const std::size_t n = entries_.size();
  watch_entries_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto id = static_cast<std::uint32_t>(i);
    watch_ids_[i] = id;
    watch_entries_[i] = static_cast<std::int32_t>(i);
    Chain& chain = chains_[i];
    chain.watch = Chain::Watch::Watched;
    if (chain.depth < 0) {
      deep_.push_back(id);
      continue;
    }
    for (int k = 0; k < chain.depth; ++k) watch_.Add(chain.transforms[k], id);
  }
  watch_garbage_ = 0;
}

void PhysicsScene::WatchChains() {
  for (const std::uint32_t i : unwatched_) {
    Chain& chain = chains_[i];
    chain.watch = Chain::Watch::Watched;
    const std::uint32_t id = watch_ids_[i];
    if (chain.depth < 0) {
      deep_.push_back(id);
      continue;
    }
    for (int k = 0; k < chain.depth; ++k) watch_.Add(chain.transforms[k], id);
  }
  unwatched_.clear();
  if (watch_garbage_ > 2 * entries_.size() + 64) IndexChains();
}

void PhysicsScene::MoveEntry(std::size_t last, std::size_t index) {
  watch_entries_[watch_ids_[index]] = -1;
  watch_garbage_ += Chain::kMaxDepth;
  // In the lists of entries the one that left goes and the one moved takes its index.
  const auto follow = [gone = index, moved = last](auto& list) {
    using Item = typename std::decay_t<decltype(list)>::value_type;
    std::erase(list, static_cast<Item>(gone));
    if (moved != gone) std::replace(list.begin(), list.end(), static_cast<Item>(moved), static_cast<Item>(gone));
  };
  follow(reshaped_);
  follow(unwatched_);
  follow(tree_moved_);
  follow(step_moved_);
  if (last != index) {
    boxes_[index] = boxes_[last];
    aabbs_[index] = aabbs_[last];
    chains_[index] = chains_[last];
    in_tree_moved_[index] = in_tree_moved_[last];
    in_step_moved_[index] = in_step_moved_[last];
    watch_ids_[index] = watch_ids_[last];
    watch_entries_[watch_ids_[index]] = static_cast<std::int32_t>(index);
  }
  boxes_.pop_back();
  aabbs_.pop_back();
  chains_.pop_back();
  in_tree_moved_.pop_back();
  in_step_moved_.pop_back();
  watch_ids_.pop_back();
  tree_state_ = TreeState::Rebuild;
}

bool PhysicsScene::RefreshMovedByLog(std::uint64_t stamp) {
  if (stamp != Transform::poseStamp()) return false;
  const auto refresh = [this](std::uint32_t id) {
    const std::int32_t i = watch_entries_[id];
    if (i >= 0) RefreshIfMoved(static_cast<std::size_t>(i));
  };
  if (!watch_.ForEachChangedSince(boxes_stamp_, refresh)) return false;
  for (const std::uint32_t id : deep_) refresh(id);
  return true;
}

void PhysicsScene::RefreshBoxes() {
  const std::uint64_t stamp = Transform::poseStamp();
  if (boxes_stamp_ == stamp && reshaped_.empty()) return;
  for (const std::uint32_t i : reshaped_) {
    chains_[i].has_linear = false;  // the shape's size or centre changed
    RefreshIfMoved(i, true);
  }
  reshaped_.clear();
  // A few changes are looked up in the transforms' change log; more changes than there are
  // colliders, or more than the log holds, check every chain.
  if (boxes_stamp_ != stamp && (stamp - boxes_stamp_ > entries_.size() || !RefreshMovedByLog(stamp)))
    for (std::size_t i = 0; i < entries_.size(); ++i) RefreshIfMoved(i);
  boxes_stamp_ = stamp;
  WatchChains();
  if (!tree_moved_.empty() && tree_state_ == TreeState::Fresh) tree_state_ = TreeState::Refit;
}

void PhysicsScene::CatchUpTree() {
  RefreshBoxes();
  switch (tree_state_) {
    case TreeState::Fresh: return;
    case TreeState::Refit:
      // Each moved box refits the path above it; when many moved, one pass over every node
      // costs less. A tree grown loose by the moves is built again.
      if (tree_moved_.size() * 8 > entries_.size())
        tree_.Refit(aabbs_);
      else
        tree_.Refit(aabbs_, tree_moved_);
      if (!tree_.worn()) break;
      [[fallthrough]];
    case TreeState::Rebuild: tree_.Build(aabbs_); break;
  }
  for (const std::int32_t i : tree_moved_) in_tree_moved_[static_cast<std::size_t>(i)] = 0;
  tree_moved_.clear();
  tree_state_ = TreeState::Fresh;
}

}  // namespace engine
