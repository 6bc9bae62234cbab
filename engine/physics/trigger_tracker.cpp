#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"

namespace engine {
namespace {

// The world-space box b sweeps from its pose at the last step to now.
Bounds Swept(const Bounds& now, Vector3 motion) {
  Bounds swept = now;
  swept.Encapsulate(Bounds(now.center - motion, now.size()));
  return swept;
}

}  // namespace

std::size_t TriggerTracker::PairHash::operator()(const PairKey& p) const noexcept {
  const std::size_t a = std::hash<const Collider*>{}(p.first), b = std::hash<const Collider*>{}(p.second);
  return a ^ (b * 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

std::int64_t TriggerTracker::FindIndex(const Collider* a, const Collider* b) const {
  const auto found = by_pair_.find(KeyOf(a, b));
  return found == by_pair_.end() ? -1 : static_cast<std::int64_t>(found->second);
}

TriggerTracker::Contact* TriggerTracker::Find(const Collider* a, const Collider* b) {
  const std::int64_t k = FindIndex(a, b);
  return k < 0 ? nullptr : &contacts_[static_cast<std::size_t>(k)];
}

void TriggerTracker::IndexContacts() {
  by_pair_.clear();
  for (std::size_t k = 0; k < contacts_.size(); ++k)
    by_pair_.emplace(KeyOf(contacts_[k].a, contacts_[k].b), static_cast<std::uint32_t>(k));
}

void TriggerTracker::Test(const PhysicsScene& scene, std::uint32_t i, std::uint32_t j) {
  const auto& boxes = scene.boxes_;
  const auto& aabbs = scene.aabbs_;
  if (!Swept(aabbs[i], motion_[i]).Intersects(Swept(aabbs[j], motion_[j]))) return;
  Collider* trigger = scene.entries_[i].collider;
  Collider* other = scene.entries_[j].collider;
  if (&other->gameObject() == &trigger->gameObject()) return;
  const std::int64_t contact = FindIndex(trigger, other);
  // A pair in contact stays so while it overlaps; a new pair also counts when the move of
  // this step passed through.
  const bool overlap_now = contact >= 0 ? BoxesOverlap(boxes[i], boxes[j]) : false;
  const bool touching =
      contact >= 0 ? overlap_now : SweptBoxesOverlap(boxes[i], boxes[j], motion_[j] - motion_[i]);
  if (!touching) return;
  // Whether the pair counts as touching in a later step where neither side changes.
  const bool unmoved = motion_[i] == Vector3::Zero() && motion_[j] == Vector3::Zero();
  const bool overlapping =
      (contact >= 0 && unmoved) ||
      (Swept(aabbs[i], Vector3::Zero()).Intersects(Swept(aabbs[j], Vector3::Zero())) &&
       (contact >= 0 ? overlap_now : BoxesOverlap(boxes[i], boxes[j])));
  hits_.push_back({i, j, contact, overlapping});
}

void TriggerTracker::Step(PhysicsScene& scene) {
  ++step_;
  const auto& entries = scene.entries_;
  const std::size_t n = entries.size();
  const bool continues = last_run_ != 0 && last_run_ + 1 == step_;
  const bool same = continues && flags_.size() == n;
  // Trigger flags may change at any time: each step reads them, unless none changed since
  // the last step with the same colliders.
  changed_.clear();
  // Between steps no entry is marked.
  if (same)
    dirty_.resize(n, 0);
  else
    dirty_.assign(n, 1);
  const std::uint64_t flag_changes = TriggerFlag::changeCount();
  if (!same || flag_changes != flag_changes_) {
    triggers_.clear();
    flags_.resize(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t flag = entries[i].collider->isTrigger ? 1 : 0;
      if (flag) triggers_.push_back(static_cast<std::uint32_t>(i));
      if (same && flags_[i] != flag) {
        dirty_[i] = 1;
        changed_.push_back(static_cast<std::uint32_t>(i));
      }
      flags_[i] = flag;
    }
  }
  flag_changes_ = flag_changes;
  // Without triggers there is nothing to do; the poses noted go stale, and a collider counts
  // as not moved in the first step that looks at it again.
  if (triggers_.empty() && contacts_.empty()) {
    last_run_ = 0;
    return;
  }
  scene.RefreshBoxes();
  for (const std::uint32_t i : scene.step_moved_) {
    scene.in_step_moved_[i] = 0;
    if (same && !dirty_[i]) {
      dirty_[i] = 1;
      changed_.push_back(i);
    }
  }
  scene.step_moved_.clear();
  if (!same) {
    changed_.resize(n);
    for (std::size_t i = 0; i < n; ++i) changed_[i] = static_cast<std::uint32_t>(i);
  }
  if (!continues) run_start_ = step_;
  last_run_ = step_;

  // The move of each changed collider since the last step; its pose is noted for the next
  // step at once (nothing below reads the noted poses). A collider noted earlier in this run
  // of steps has not moved since.
  const auto& boxes = scene.boxes_;
  motion_.resize(n, Vector3::Zero());
  for (const std::uint32_t i : changed_) {
    Collider& c = *entries[i].collider;
    const bool seen = c.last_step_ != 0 && c.last_step_ >= run_start_;
    motion_[i] = seen ? boxes[i].center - c.last_step_center_ : Vector3::Zero();
    c.last_step_center_ = boxes[i].center;
    c.last_step_ = step_;
  }

  hits_.clear();
  // Pairs where neither side changed stay as they were.
  for (std::size_t k = 0; k < contacts_.size(); ++k) {
    const Contact& contact = contacts_[k];
    const auto a = static_cast<std::uint32_t>(contact.a->index_), b = static_cast<std::uint32_t>(contact.b->index_);
    if (dirty_[a] || dirty_[b] || !contact.overlapping) continue;
    const bool a_first = flags_[a] && (!flags_[b] || a < b);
    hits_.push_back({a_first ? a : b, a_first ? b : a, static_cast<std::int64_t>(k), true});
  }
  // Pairs with a changed side, each once: a pair of two changed entries is tested from the
  // lower one.
  for (const std::uint32_t d : changed_) {
    if (flags_[d]) {
      for (std::uint32_t j = 0; j < n; ++j) {
        if (j == d || (dirty_[j] && j < d)) continue;
        if (flags_[j])
          Test(scene, std::min(d, j), std::max(d, j));
        else
          Test(scene, d, j);
      }
    } else {
      for (const std::uint32_t t : triggers_)
        if (!dirty_[t] || t > d) Test(scene, t, d);
    }
  }
  for (const std::uint32_t i : changed_) {
    dirty_[i] = 0;
    motion_[i] = Vector3::Zero();
  }

  // Events by trigger, then by the other collider, both in the order of the entries.
  std::sort(hits_.begin(), hits_.end(), [](const Hit& l, const Hit& r) { return l.i != r.i ? l.i < r.i : l.j < r.j; });
  events_.clear();
  for (const Hit& hit : hits_) {
    Collider* trigger = entries[hit.i].collider;
    Collider* other = entries[hit.j].collider;
    Event stay{Kind::Stay, trigger, other, trigger->registration_, other->registration_, false};
    const std::size_t at = hit.contact >= 0 ? static_cast<std::size_t>(hit.contact) : contacts_.size();
    stay.contact = static_cast<std::uint32_t>(at);
    if (hit.contact >= 0) {
      Contact& contact = contacts_[static_cast<std::size_t>(hit.contact)];
      contact.seen = step_;
      contact.overlapping = hit.overlapping;
    } else {
      by_pair_.emplace(KeyOf(trigger, other), static_cast<std::uint32_t>(contacts_.size()));
      contacts_.push_back({trigger, other, false, step_, hit.overlapping});
      Event enter = stay;
      enter.kind = Kind::Enter;
      events_.push_back(enter);
    }
    events_.push_back(stay);
  }
  const std::size_t sent = events_.size();  // the enters and stays
  kept_at_.resize(contacts_.size());
  std::size_t kept = 0;
  for (std::size_t k = 0; k < contacts_.size(); ++k) {
    const Contact& contact = contacts_[k];
    if (contact.seen != step_) {
      events_.push_back({Kind::Exit, contact.a, contact.b, contact.a->registration_, contact.b->registration_,
                         contact.announced});
      continue;
    }
    kept_at_[k] = static_cast<std::uint32_t>(kept);
    if (kept != k) contacts_[kept] = contact;
    ++kept;
  }
  if (kept != contacts_.size()) {
    contacts_.resize(kept);
    IndexContacts();
    for (std::size_t e = 0; e < sent; ++e) events_[e].contact = kept_at_[events_[e].contact];
  }
  ++layout_;
  for (Event& event : events_) event.layout = layout_;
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
  // While no contact changed places since the event was made, it still knows where its pair is.
  Contact* contact = event.layout == layout_ ? &contacts_[event.contact] : Find(event.a, event.b);
  if (!contact) return;
  if (event.kind == Kind::Enter) {
    contact->announced = true;
  } else if (!contact->announced || StaysReachNobody(*contact)) {
    return;
  }
  Send(event.kind, *event.a, *event.b);
}

bool TriggerTracker::StaysReachNobody(Contact& contact) {
  // A component's stay handler stays what it is, and its object's tree stamp changes with the
  // list of its components.
  const std::uint64_t a = contact.a->gameObject().treeStamp(), b = contact.b->gameObject().treeStamp();
  if (a != 0 && b != 0 && contact.quiet_a == a && contact.quiet_b == b) return true;
  if (!Physics::TakesNoStays(contact.a->gameObject()) || !Physics::TakesNoStays(contact.b->gameObject())) return false;
  contact.quiet_a = a;
  contact.quiet_b = b;
  return true;
}

void TriggerTracker::Joined(const Collider& collider, std::size_t index) {
  // While flags_ follows the list, it keeps doing so; otherwise the next step reads them all.
  if (flags_.size() != index) {
    flags_.clear();
    return;
  }
  flags_.push_back(collider.isTrigger ? 1 : 0);
  if (flags_.back()) triggers_.push_back(static_cast<std::uint32_t>(index));
}

void TriggerTracker::Left(std::size_t last, std::size_t index) {
  if (flags_.size() != last + 1) {
    flags_.clear();
    return;
  }
  const auto gone = static_cast<std::uint32_t>(index), moved = static_cast<std::uint32_t>(last);
  std::erase(triggers_, gone);
  std::replace(triggers_.begin(), triggers_.end(), moved, gone);
  flags_[index] = flags_[last];
  flags_.pop_back();
}

void TriggerTracker::Forget(Collider& collider, bool notify) {
  std::vector<Contact> left;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < contacts_.size(); ++k) {
    const Contact& contact = contacts_[k];
    if (contact.a == &collider || contact.b == &collider) {
      left.push_back(contact);
      continue;
    }
    if (kept != k) contacts_[kept] = contact;
    ++kept;
  }
  if (left.empty()) return;
  contacts_.resize(kept);
  IndexContacts();
  ++layout_;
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
