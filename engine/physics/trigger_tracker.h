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
//
// Only pairs with a side whose box changed (or whose trigger flag did, or that joined) since
// the last step are tested again; the others keep what they were.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class PhysicsScene;

class TriggerTracker {
 public:
  void Step(PhysicsScene& scene);
  // A collider joined the scene's list at index; it is looked at in the next step.
  void Joined(const Collider& collider, std::size_t index);
  // The entry at index left and the one at last took its place (none when index is last).
  void Left(std::size_t last, std::size_t index);
  // The collider leaves its contacts; with notify, exits are reported at once.
  void Forget(Collider& collider, bool notify);
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Contact {
    Collider* a;  // the trigger (the first in the list when both are)
    Collider* b;
    bool announced = false;    // OnTriggerEnter has been sent
    std::uint64_t seen = 0;    // last step in contact
    bool overlapping = false;  // the boxes overlapped at the end of that step
    // The tree stamps of a's and b's objects when none of their components took stays (0:
    // not known): while both stay, a stay would reach nobody.
    std::uint64_t quiet_a = 0, quiet_b = 0;
  };
  struct Event {
    Kind kind;
    Collider* a;
    Collider* b;
    std::uint32_t registration_a, registration_b;  // for telling a re-enabled collider apart
    bool announced;                                // for exits: whether an enter was sent
    std::uint32_t contact = 0;                     // enters and stays: in contacts_ while layout_ is
    std::uint64_t layout = 0;                      // as it was when the event was made
  };
  // A pair in contact this step, by entry: i the trigger (the first when both are), j the other.
  struct Hit {
    std::uint32_t i, j;
    std::int64_t contact;  // in contacts_, or -1 for a new one
    bool overlapping;
  };
  struct PairHash {
    std::size_t operator()(const std::pair<const Collider*, const Collider*>& p) const noexcept;
  };
  using PairKey = std::pair<const Collider*, const Collider*>;
  static PairKey KeyOf(const Collider* a, const Collider* b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

  Contact* Find(const Collider* a, const Collider* b);
  std::int64_t FindIndex(const Collider* a, const Collider* b) const;
  void IndexContacts();
  // Tests the pair of entries i (a trigger) and j; a pair in contact goes to hits_.
  void Test(const PhysicsScene& scene, std::uint32_t i, std::uint32_t j);
  void Dispatch(const Event& event);
  // Whether a stay of the pair would reach no component on either side.
  static bool StaysReachNobody(Contact& contact);
  static void Send(Kind kind, Collider& a, Collider& b);

  std::vector<Contact> contacts_;                          // in the order they began
  std::uint64_t layout_ = 0;                               // grows whenever contacts_ changes places
  std::unordered_map<PairKey, std::uint32_t, PairHash> by_pair_;  // index in contacts_
  std::uint64_t step_ = 0;
  // Steps that noted the poses follow each other from run_start_ to last_run_; within such a
  // run only the entries that changed, joined or left are looked at.
  std::uint64_t run_start_ = 0, last_run_ = 0;
  std::uint64_t flag_changes_ = 0;  // TriggerFlag::changeCount when flags_ was last read
  // Room reused from step to step.
  std::vector<Vector3> motion_;           // by entry: the move since the last step (zero when unchanged)
  std::vector<std::uint8_t> flags_;       // by entry: trigger flag at the last step or join
  std::vector<std::uint8_t> dirty_;       // by entry: box or flag changed since the last step
  std::vector<std::uint32_t> changed_;    // the dirty entries
  std::vector<std::uint32_t> triggers_;   // entries that are triggers
  std::vector<Hit> hits_;
  std::vector<Event> events_;
  std::vector<std::uint32_t> kept_at_;  // by contact before a step's exits: its place after them
};

}  // namespace engine
