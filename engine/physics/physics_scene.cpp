/*
 * Keeps the colliders and bodies of one world in flat lists, answers ray queries on them and moves
 * the bodies each fixed step. Registration fills several lists that share the entry index, and new
 * or reshaped entries are queued, their boxes computed only at the next refresh. Ray queries first
 * bring boxes and tree up to date, let the tree pick candidates, then test those exactly. A step
 * integrates the bodies, pushes them out of solid colliders and hands over to the trigger tracker,
 * which therefore works on the corrected positions.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <span>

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
  // Physics::SceneOf trusts its cached scene only while this count is unchanged, so raising it
  // retires cached pointers to this scene.
  ended_.fetch_add(1, std::memory_order_acq_rel);
  world_.RemovePhaseHook(hook_);
  // Whatever is still registered outlives us only while the world is torn down.
  for (Entry& e : entries_) {
    e.collider->scene_.reset();
    // A negative index marks the collider as unregistered, so a later Unregister returns at once.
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
  collider.join_order_ = next_join_++;
  collider.last_step_ = 0;
  entries_.push_back({&collider, Ref<Collider>(std::dynamic_pointer_cast<Collider>(collider.shared_from_this()))});
  // Its box comes with the next refresh; the tree holds other boxes now.
  const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
  boxes_.emplace_back();
  aabbs_.emplace_back();
  chains_.emplace_back();
  in_tree_moved_.push_back(0);
  in_step_moved_.push_back(0);
  // Watch ids are not entry indices: ids of colliders that left stay behind as -1 until the watch
  // is indexed afresh. After three joins and one removal, the next collider gets index 2 but watch
  // id 3.
  watch_ids_.push_back(static_cast<std::uint32_t>(watch_entries_.size()));
  watch_entries_.push_back(static_cast<std::int32_t>(index));
  reshaped_.push_back(index);
  tree_state_ = TreeState::Rebuild;
  triggers_.Joined(collider, index);
}

void PhysicsScene::Unregister(Collider& collider, bool notify) {
  if (collider.index_ < 0) return;
  const auto index = static_cast<std::size_t>(collider.index_);
  // Swap with the last so removal stays cheap.
  if (index + 1 != entries_.size()) {
    entries_[index] = std::move(entries_.back());
    entries_[index].collider->index_ = static_cast<int>(index);
  }
  entries_.pop_back();
  // After the pop, size() is the old index of the entry that was moved. Removing entry 1 of 5
  // moves entry 4 into its slot and calls MoveEntry(4, 1); removing the last calls MoveEntry(4,
  // 4).
  MoveEntry(entries_.size(), index);
  triggers_.Left(entries_.size(), index);
  collider.index_ = -1;
  collider.scene_.reset();
  // Comes last because it may report exits at once; by then the lists agree again and the collider
  // counts as unregistered.
  triggers_.Forget(collider, notify);
}

void PhysicsScene::Register(Rigidbody& body) {
  if (!body.scene_.expired()) return;
  body.scene_ = weak_from_this();
  bodies_.push_back(&body);
}

void PhysicsScene::Unregister(Rigidbody& body) {
  std::erase(bodies_, &body);
  body.scene_.reset();
}

void PhysicsScene::ShapeChanged(Collider& collider) {
  if (collider.index_ >= 0) reshaped_.push_back(static_cast<std::uint32_t>(collider.index_));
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

// The direction must be of unit length. The callback returns the nearest accepted distance, which
// is also the inclusive limit of the next exact test: after a hit at 20, a box at 30 fails, while
// another at 20 passes and wins only if it joined earlier.
bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance, LayerBits mask) {
  RefreshTree();
  float best = max_distance;
  std::size_t found_index = entries_.size();
  BoxRayHit found;
  tree_.Raycast(origin, direction, max_distance, [&](std::int32_t item) {
    const auto i = static_cast<std::size_t>(item);
    BoxRayHit candidate;
    if (!RayHitsBox(boxes_[i], origin, direction, best, candidate)) return best;
    const Collider& c = *entries_[i].collider;
    if (c.isTrigger || !(mask & LayerMask::Bit(c.gameObject().layer()))) return best;
    // The first hit is taken without comparing distances, since one at exactly max_distance is not
    // less than best.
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
  // Kept between queries; no handler runs during one. The boxes met are tested once the
  // walk is over, so that it calls nothing; a walk meets each box once at most.
  if (met_.size() < entries_.size()) met_.resize(entries_.size());
  std::int32_t* const met = met_.data();
  std::size_t met_count = 0;
  tree_.RaycastUnordered(origin, direction, max_distance, [met, &met_count](std::int32_t item) {
    met[met_count++] = item;
  });
  if (met_count == 0) return {};
  std::vector<Found>& found = found_;
  found.clear();
  for (const std::int32_t item : std::span(met, met_count)) {
    const auto i = static_cast<std::size_t>(item);
    BoxRayHit candidate;
    if (!RayHitsBox(boxes_[i], origin, direction, max_distance, candidate)) continue;
    const Collider& c = *entries_[i].collider;
    if (!c.isTrigger && (mask & LayerMask::Bit(c.gameObject().layer()))) found.push_back({i, candidate});
  }
  if (found.empty()) return {};
  // Nearest first; ties in the order the colliders joined.
  if (found.size() > 1)
    std::sort(found.begin(), found.end(), [&](const Found& l, const Found& r) {
      // Join orders are unique, so the result is fully determined although std::sort is not
      // stable.
      if (l.hit.distance != r.hit.distance) return l.hit.distance < r.hit.distance;
      return entries_[l.index].collider->join_order_ < entries_[r.index].collider->join_order_;
    });
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const Found& f : found) hits.push_back(MakeHit(f.index, origin, direction, f.hit));
  return hits;
}

// --- The fixed step

void PhysicsScene::Step(float dt) {
  StepBodies(dt);
  triggers_.Step(*this);
}

void PhysicsScene::StepBodies(float dt) {
  // Handlers cannot run here, but keep to indices: the list is not changed while walked.
  for (std::size_t k = 0; k < bodies_.size(); ++k) {
    Rigidbody& body = *bodies_[k];
    if (!body.isKinematic) {
      // Velocity changes count in full, accelerations by the step time. The new velocity then
      // moves the body: from rest, gravity -9.81 and dt 0.02 give -0.1962 and a move of -0.003924.
      Vector3 v = body.velocity + body.pending_velocity_change_ + body.pending_acceleration_ * dt;
      if (body.useGravity) v += gravity * dt;
      // Drag 1 at dt 0.02 keeps 0.98 of the velocity; drag 60 would give -0.2, so the clamp stops
      // the body instead of reversing it. Negative drag counts as none.
      v = v * std::max(0.0f, 1.0f - std::max(0.0f, body.drag) * dt);
      body.velocity = v;
      if (v.SqrMagnitude() > 0) body.transform().Translate(v * dt);
    }
    // Cleared for kinematic bodies too, so that nothing piles up to be released when they stop
    // being kinematic.
    body.pending_acceleration_ = Vector3::Zero();
    body.pending_velocity_change_ = Vector3::Zero();
  }
  // A second pass, so that pushing starts only once every body has made its move.
  for (std::size_t k = 0; k < bodies_.size(); ++k)
    if (!bodies_[k]->isKinematic) PushOut(*bodies_[k]);
}

void PhysicsScene::PushOut(Rigidbody& body) {
  const GameObject& self = body.gameObject();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Collider& own = *entries_[i].collider;
    if (&own.gameObject() != &self || own.isTrigger) continue;
    for (std::size_t j = 0; j < entries_.size(); ++j) {
      RefreshBoxes();  // the last push moved the body
      const Collider& other = *entries_[j].collider;
      if (&other.gameObject() == &self || other.isTrigger || !aabbs_[i].Intersects(aabbs_[j])) continue;
      Vector3 push;
      float depth = 0;
      // The body's own box is the second argument, the one the push moves; the other collider
      // stays put.
      if (!BoxPenetration(boxes_[j], boxes_[i], push, depth)) continue;
      body.transform().Translate(push * depth);
      const float into = Vector3::Dot(body.velocity, push);
      // Removes only the speed into the surface, so the body can slide: with push (0, 1, 0),
      // velocity (3, -5, 0) becomes (3, 0, 0). A body already moving away keeps its velocity.
      if (into < 0) body.velocity -= push * into;
    }
  }
}

}  // namespace engine
