#pragma once
// Trigger contacts between fixed steps.
//
// A pair is a trigger collider and any other collider (trigger or not) on another object,
// both switched on and on active objects; no rigid body is needed, so boxes moved by tweens
// or by setting their transform report too. A pair comes into contact in a step when the
// boxes overlap now, or overlapped at any moment of the straight move from their poses at
// the previous step to their poses now, so a fast box cannot pass a thin trigger between two
// steps (its contact then ends at the next step). A pair stays in contact while the boxes
// overlap. Boxes that only touch do not overlap.
//
// Each step, in this order: for every pair that came into contact, OnTriggerEnter and then
// OnTriggerStay; for every pair still in contact, OnTriggerStay; for every pair that lost
// contact, OnTriggerExit. A collider that is switched off, or whose object is switched off
// or destroyed, leaves its contacts at once with OnTriggerExit. Each callback goes to the
// components of both objects (the trigger's first), each given the other collider; only
// components that are switched on, on active objects that are not destroyed, receive it.
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class PhysicsScene;

class TriggerTracker {
 public:
  void Step(PhysicsScene& scene);
  // The collider leaves its contacts; with notify, exits are reported at once.
  void Forget(Collider& collider, bool notify);
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Contact {
    Collider* a;  // the trigger (the first in the list when both are)
    Collider* b;
    bool announced = false;  // OnTriggerEnter has been sent
    std::uint64_t seen = 0;  // last step in contact
  };
  struct Event {
    Kind kind;
    Collider* a;
    Collider* b;
    std::uint32_t registration_a, registration_b;  // for telling a re-enabled collider apart
    bool announced;                                // for exits: whether an enter was sent
  };

  Contact* Find(const Collider* a, const Collider* b);
  void Dispatch(const Event& event);
  static void Send(Kind kind, Collider& a, Collider& b);

  std::vector<Contact> contacts_;
  std::uint64_t step_ = 0;
  // Room reused from step to step.
  std::vector<Vector3> motion_;      // by entry: the move since the last step
  std::vector<std::size_t> triggers_;  // entries that are triggers
  std::vector<Event> events_;
};

}  // namespace engine
