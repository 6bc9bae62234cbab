/*
 * Holds the enabled colliders and the bodies of one world, answers ray queries and runs the fixed
 * physics step. Adding or removing a collider bumps version_, while moved transforms show in a
 * global pose stamp; RefreshBoxes compares both with its last values to decide which world boxes
 * to recompute, and RefreshTree then updates the ray tree. entries_, boxes_, aabbs_ and chains_
 * share one index, which each registered collider also stores. A step moves the bodies, pushes
 * them out of overlaps and then updates the triggers.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

PhysicsScene::PhysicsScene(World& world) : world_(world) {
  hook_ = world_.AddPhaseHook(FramePhase::Physics, [this] { Step(world_.fixedDeltaTime()); });
}

PhysicsScene::~PhysicsScene() {
  // The hook's lambda captures this, so it must be removed before the scene goes.
  world_.RemovePhaseHook(hook_);
  // Whatever is still registered outlives us only while the world is torn down.
  for (Entry& e : entries_) {
    e.collider->scene_.reset();
    e.collider->index_ = -1;
  }
  for (Rigidbody* body : bodies_) body->scene_.reset();
}

// --- Registration

void PhysicsScene::Register(Collider& collider) {
  if (collider.index_ >= 0) return;
  collider.scene_ = weak_from_this();
  collider.index_ = static_cast<int>(entries_.size());
  ++collider.registration_;
  // Every registration takes a new number, so a collider switched off and on again goes behind the
  // others when hit distances tie.
  collider.join_order_ = next_join_++;
  collider.last_step_ = 0;
  entries_.push_back({&collider, Ref<Collider>(std::dynamic_pointer_cast<Collider>(collider.shared_from_this()))});
  ++version_;
}

void PhysicsScene::Unregister(Collider& collider, bool notify) {
  if (collider.index_ < 0) return;
  const auto index = static_cast<std::size_t>(collider.index_);
  // Swap with the last so removal stays cheap.
  if (index + 1 != entries_.size()) {
    // Removing index 1 of four moves entry 3 into slot 1 and sets its index_ to 1. List order
    // therefore says nothing about join order, which is why join_order_ exists.
    entries_[index] = std::move(entries_.back());
    entries_[index].collider->index_ = static_cast<int>(index);
  }
  entries_.pop_back();
  collider.index_ = -1;
  collider.scene_.reset();
  // The cached arrays no longer line up with entries_ after a swap; the new version makes
  // RefreshBoxes recompute them all.
  ++version_;
  // Comes last, so the list, index_ and version_ are already consistent when the trigger tracker
  // is told.
  triggers_.Forget(collider, notify);
}

void PhysicsScene::Register(Rigidbody& body) {
  // Bodies store no list index; a live scene_ is what marks one as registered.
  if (!body.scene_.expired()) return;
  body.scene_ = weak_from_this();
  bodies_.push_back(&body);
}

void PhysicsScene::Unregister(Rigidbody& body) {
  std::erase(bodies_, &body);
  body.scene_.reset();
}

// --- Caches

void PhysicsScene::ComputeBox(std::size_t index) {
  const Collider& collider = *entries_[index].collider;
  boxes_[index] = collider.WorldBox();
  aabbs_[index] = boxes_[index].Aabb();
  Chain& chain = chains_[index];
  chain.depth = 0;
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    if (chain.depth == Chain::kMaxDepth) {
      // A chain too deep to record gets depth -1, which Changed reports as changed, so its box is
      // recomputed whenever the pose stamp moves.
      chain.depth = -1;
      return;
    }
    chain.transforms[chain.depth] = t;
    chain.versions[chain.depth] = t->poseVersion();
    ++chain.depth;
  }
}

bool PhysicsScene::Changed(const Chain& chain) {
  if (chain.depth < 0) return true;
  // The world box depends on every ancestor's pose, so one differing version anywhere in the chain
  // is enough.
  for (int k = 0; k < chain.depth; ++k)
    if (chain.transforms[k]->poseVersion() != chain.versions[k]) return true;
  return false;
}

void PhysicsScene::RefreshBoxes() {
  const std::uint64_t stamp = Transform::poseStamp();
  if (boxes_version_ == version_) {
    if (boxes_stamp_ == stamp) return;
    std::size_t moved = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (Changed(chains_[i])) {
        ComputeBox(i);
        ++moved;
      }
    boxes_stamp_ = stamp;
    if (moved == 0) return;
    // Small moves refit the tree; once a quarter of the boxes moved it is built again.
    moved_since_build_ += moved;
    // With 40 boxes, 10 moves still refit (10 * 4 is not above 40) and the 11th triggers a
    // rebuild. A box that moves in several refreshes counts each time. A rebuild already pending
    // is not lowered to a refit.
    if (moved_since_build_ * 4 > entries_.size())
      tree_state_ = TreeState::Rebuild;
    else if (tree_state_ == TreeState::Fresh)
      tree_state_ = TreeState::Refit;
    return;
  }
  boxes_.resize(entries_.size());
  aabbs_.resize(entries_.size());
  chains_.resize(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) ComputeBox(i);
  boxes_stamp_ = stamp;
  boxes_version_ = version_;
  tree_state_ = TreeState::Rebuild;
}

void PhysicsScene::RefreshTree() {
  // PushOut calls RefreshBoxes directly, so many pushes in one step leave the tree alone until the
  // next ray query.
  RefreshBoxes();
  switch (tree_state_) {
    case TreeState::Fresh: return;
    case TreeState::Refit: tree_.Refit(aabbs_); break;
    case TreeState::Rebuild:
      tree_.Build(aabbs_);
      // Reset only here, because a refit keeps the old tree shape and the moves go on adding up.
      moved_since_build_ = 0;
      break;
  }
  tree_state_ = TreeState::Fresh;
}

// --- Ray queries

RaycastHit PhysicsScene::MakeHit(std::size_t index, Vector3 origin, Vector3 direction, const BoxRayHit& found) const {
  RaycastHit hit;
  hit.collider = entries_[index].ref;
  hit.distance = found.distance;
  hit.normal = found.normal;
  hit.point = origin + direction * found.distance;
  return hit;
}

bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance, LayerBits mask) {
  RefreshTree();
  float best = max_distance;
  // The list size stands for "nothing found yet", as no entry has that index.
  std::size_t found_index = entries_.size();
  BoxRayHit found;
  tree_.Raycast(origin, direction, max_distance, [&](std::int32_t item) {
    const auto i = static_cast<std::size_t>(item);
    BoxRayHit candidate;
    if (!RayHitsBox(boxes_[i], origin, direction, best, candidate)) return best;
    const Collider& c = *entries_[i].collider;
    if (c.isTrigger || !(mask & LayerMask::Bit(c.gameObject().layer()))) return best;
    // RayHitsBox accepts hits up to best plus a small tolerance, so a candidate may still lie
    // farther than best and is compared again. Equal distances go to the earlier joiner, which
    // keeps the result independent of the order in which the tree visits boxes.
    if (found_index == entries_.size() || candidate.distance < best ||
        (candidate.distance == best && c.join_order_ < entries_[found_index].collider->join_order_)) {
      best = candidate.distance;
      found_index = i;
      found = candidate;
    }
    return best;
  });
  if (found_index == entries_.size()) return false;
  hit = MakeHit(found_index, origin, direction, found);
  return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(Vector3 origin, Vector3 direction, float max_distance,
                                                 LayerBits mask) {
  RefreshTree();
  std::vector<Found>& found = found_;  // kept between queries; no handler runs during one
  found.clear();
  tree_.Raycast(origin, direction, max_distance, [&](std::int32_t item) {
    const auto i = static_cast<std::size_t>(item);
    BoxRayHit candidate;
    if (!RayHitsBox(boxes_[i], origin, direction, max_distance, candidate)) return max_distance;
    const Collider& c = *entries_[i].collider;
    if (!c.isTrigger && (mask & LayerMask::Bit(c.gameObject().layer()))) found.push_back({i, candidate});
    // Returning the unchanged limit keeps the tree from pruning boxes behind a hit, since all hits
    // are wanted.
    return max_distance;
  });
  // Nearest first; ties in the order the colliders joined.
  std::sort(found.begin(), found.end(), [&](const Found& l, const Found& r) {
    if (l.hit.distance != r.hit.distance) return l.hit.distance < r.hit.distance;
    return entries_[l.index].collider->join_order_ < entries_[r.index].collider->join_order_;
  });
  // Full hits are made only after sorting, so the sort moves small index records rather than
  // collider references.
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const Found& f : found) hits.push_back(MakeHit(f.index, origin, direction, f.hit));
  return hits;
}

// --- The fixed step

void PhysicsScene::Step(float dt) {
  // Bodies go first, so triggers are judged by where the bodies end up in this step.
  StepBodies(dt);
  triggers_.Step(*this);
}

void PhysicsScene::StepBodies(float dt) {
  // Handlers cannot run here, but keep to indices: the list is not changed while walked.
  for (std::size_t k = 0; k < bodies_.size(); ++k) {
    Rigidbody& body = *bodies_[k];
    if (!body.isKinematic) {
      // A velocity change counts in full, whatever the step length, while an acceleration is
      // scaled by dt.
      Vector3 v = body.velocity + body.pending_velocity_change_ + body.pending_acceleration_ * dt;
      if (body.useGravity) v += gravity * dt;
      // Drag 2 at dt 0.02 keeps 0.96 of the velocity. The outer max stops strong drag from
      // reversing the motion, and negative drag counts as none.
      v = v * std::max(0.0f, 1.0f - std::max(0.0f, body.drag) * dt);
      body.velocity = v;
      // Moves by the velocity just updated: from rest, gravity -9.81 at dt 0.02 gives about -0.196
      // and a move of about -0.0039.
      if (v.SqrMagnitude() > 0) body.transform().Translate(v * dt);
    }
    // Cleared for kinematic bodies too, so nothing piles up to be released when one becomes
    // dynamic.
    body.pending_acceleration_ = Vector3::Zero();
    body.pending_velocity_change_ = Vector3::Zero();
  }
  // A separate pass, so every body has made its move before any overlap is resolved.
  for (std::size_t k = 0; k < bodies_.size(); ++k)
    if (!bodies_[k]->isKinematic) PushOut(*bodies_[k]);
}

void PhysicsScene::PushOut(Rigidbody& body) {
  const GameObject& self = body.gameObject();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Collider& own = *entries_[i].collider;
    // Each solid collider on the body's own object is tested; colliders of the same object never
    // push each other.
    if (&own.gameObject() != &self || own.isTrigger) continue;
    for (std::size_t j = 0; j < entries_.size(); ++j) {
      RefreshBoxes();  // the last push moved the body
      const Collider& other = *entries_[j].collider;
      if (&other.gameObject() == &self || other.isTrigger || !aabbs_[i].Intersects(aabbs_[j])) continue;
      Vector3 push;
      float depth = 0;
      // The other box is passed first because the push is the move that frees the second box, here
      // the body's own. This body takes the whole depth, even if the other object has a body as
      // well.
      if (!BoxPenetration(boxes_[j], boxes_[i], push, depth)) continue;
      body.transform().Translate(push * depth);
      // Removes only the part of the velocity that runs against the push, so sliding survives:
      // velocity (3, -5, 0) with push (0, 1, 0) gives into = -5 and leaves (3, 0, 0). A body
      // already moving away keeps its velocity.
      const float into = Vector3::Dot(body.velocity, push);
      if (into < 0) body.velocity -= push * into;
    }
  }
}

}  // namespace engine
