#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

bool SamePair(const Collider* a, const Collider* b, const Collider* x, const Collider* y) {
  return (a == x && b == y) || (a == y && b == x);
}

// The world-space box b sweeps from its pose at the last step to now.
Bounds Swept(const Bounds& now, Vector3 motion) {
  Bounds swept = now;
  swept.Encapsulate(Bounds(now.center - motion, now.size()));
  return swept;
}

}  // namespace

TriggerTracker::Contact* TriggerTracker::Find(const Collider* a, const Collider* b) {
  for (Contact& c : contacts_)
    if (SamePair(c.a, c.b, a, b)) return &c;
  return nullptr;
}

void TriggerTracker::Step(PhysicsScene& scene) {
  ++step_;
  const auto& entries = scene.entries_;
  // Without triggers there is nothing to do; the poses noted below then go stale, and a
  // collider counts as not moved in the first step that looks at it again.
  if (contacts_.empty() &&
      std::none_of(entries.begin(), entries.end(), [](const PhysicsScene::Entry& e) { return e.collider->isTrigger; }))
    return;
  scene.RefreshBoxes();
  const auto& boxes = scene.boxes_;
  const auto& aabbs = scene.aabbs_;
  const std::size_t n = entries.size();
  // Each collider's move since the last step; its pose is noted for the next step at once
  // (nothing below reads the noted poses).
  motion_.resize(n);
  triggers_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    Collider& c = *entries[i].collider;
    const bool seen_last_step = c.last_step_ != 0 && c.last_step_ + 1 == step_;
    motion_[i] = seen_last_step ? boxes[i].center - c.last_step_center_ : Vector3::Zero();
    c.last_step_center_ = boxes[i].center;
    c.last_step_ = step_;
    if (c.isTrigger) triggers_.push_back(i);
  }

  events_.clear();
  for (const std::size_t i : triggers_) {
    Collider* trigger = entries[i].collider;
    const Bounds swept_trigger = Swept(aabbs[i], motion_[i]);
    const GameObject* trigger_object = &trigger->gameObject();
    for (std::size_t j = 0; j < n; ++j) {
      Collider* other = entries[j].collider;
      if (j == i || (other->isTrigger && j < i) || &other->gameObject() == trigger_object) continue;
      if (!swept_trigger.Intersects(Swept(aabbs[j], motion_[j]))) continue;
      Contact* contact = Find(trigger, other);
      // A pair in contact stays so while it overlaps; a new pair also counts when the move
      // of this step passed through.
      const bool touching = contact ? BoxesOverlap(boxes[i], boxes[j])
                                    : SweptBoxesOverlap(boxes[i], boxes[j], motion_[j] - motion_[i]);
      if (!touching) continue;
      const Event stay{Kind::Stay, trigger, other, trigger->registration_, other->registration_, false};
      if (contact) {
        contact->seen = step_;
      } else {
        contacts_.push_back({trigger, other, false, step_});
        Event enter = stay;
        enter.kind = Kind::Enter;
        events_.push_back(enter);
      }
      events_.push_back(stay);
    }
  }
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->seen == step_) {
      ++it;
      continue;
    }
    events_.push_back({Kind::Exit, it->a, it->b, it->a->registration_, it->b->registration_, it->announced});
    it = contacts_.erase(it);
  }
  // Handlers may switch colliders off, destroy them, add new ones or run physics again:
  // each event checks that its pair still stands before it is sent, from a list of its own.
  std::vector<Event> events = std::move(events_);
  events_.clear();
  for (const Event& event : events) Dispatch(event);
  if (events_.empty()) {  // keep the room for the next step
    events.clear();
    events_ = std::move(events);
  }
}

void TriggerTracker::Dispatch(const Event& event) {
  if (event.kind == Kind::Exit) {
    // The pair left the list before any handler ran, so nothing else reports this exit.
    if (event.announced) Send(Kind::Exit, *event.a, *event.b);
    return;
  }
  auto standing = [](const Collider& c, std::uint32_t registration) {
    return c.index_ >= 0 && c.registration_ == registration;
  };
  if (!standing(*event.a, event.registration_a) || !standing(*event.b, event.registration_b)) return;
  Contact* contact = Find(event.a, event.b);
  if (!contact) return;
  if (event.kind == Kind::Enter) {
    contact->announced = true;
  } else if (!contact->announced) {
    return;
  }
  Send(event.kind, *event.a, *event.b);
}

void TriggerTracker::Forget(Collider& collider, bool notify) {
  std::vector<Contact> left;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->a == &collider || it->b == &collider) {
      left.push_back(*it);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  if (!notify) return;
  for (const Contact& c : left)
    if (c.announced) Send(Kind::Exit, *c.a, *c.b);
}

void TriggerTracker::Send(Kind kind, Collider& a, Collider& b) {
  const auto callback = kind == Kind::Enter  ? Physics::Callback::Enter
                        : kind == Kind::Stay ? Physics::Callback::Stay
                                             : Physics::Callback::Exit;
  Physics::SendTrigger(callback, a.gameObject(), b);
  Physics::SendTrigger(callback, b.gameObject(), a);
}

}  // namespace engine
