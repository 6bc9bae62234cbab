#pragma once
// Which watchers a transform change concerns: each watched transform holds a few ids, and the
// changes since a stamp are read from the transforms' change log. Lookups are a flat table
// of addresses, so a change nobody watches costs a probe or two.
#include <cstdint>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

class TransformWatch {
 public:
  void Clear() {
    slots_.assign(kMinSlots, Slot{});
    links_.clear();
    keys_ = 0;
  }
  bool empty() const { return links_.empty(); }
  void Add(const Transform* transform, std::uint32_t id) {
    if (slots_.empty()) slots_.assign(kMinSlots, Slot{});
    if ((keys_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = Probe(transform);
    if (!slot.key) {
      slot.key = transform;
      ++keys_;
    }
    links_.push_back({id, slot.head});
    slot.head = static_cast<std::int32_t>(links_.size() - 1);
  }
  // Calls found(id) for each id watching a transform changed at a stamp in [from,
  // Transform::poseStamp()); an id may come more than once. False, with no calls, when the
  // log does not reach back that far.
  template <class F>
  bool ForEachChangedSince(std::uint64_t from, F&& found) const {
    const std::uint64_t now = Transform::poseStamp();
    if (now - from > Transform::kPoseLogSize) return false;
    if (links_.empty()) return true;
    for (std::uint64_t s = from; s < now; ++s) {
      const Transform* changed = Transform::PoseChangeAt(s);
      if (!changed) continue;
      for (std::int32_t link = Lookup(changed); link >= 0; link = links_[static_cast<std::size_t>(link)].next)
        found(links_[static_cast<std::size_t>(link)].id);
    }
    return true;
  }

 private:
  struct Slot {
    const Transform* key = nullptr;
    std::int32_t head = -1;  // in links_
  };
  struct Link {
    std::uint32_t id;
    std::int32_t next;  // in links_, or -1
  };
  static constexpr std::size_t kMinSlots = 16;  // a power of two

  std::size_t Home(const Transform* t) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
    return static_cast<std::size_t>(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  Slot& Probe(const Transform* t) {
    std::size_t i = Home(t);
    while (slots_[i].key && slots_[i].key != t) i = (i + 1) & (slots_.size() - 1);
    return slots_[i];
  }
  std::int32_t Lookup(const Transform* t) const {
    for (std::size_t i = Home(t);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].key == t) return slots_[i].head;
      if (!slots_[i].key) return -1;
    }
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    for (const Slot& slot : old)
      if (slot.key) Probe(slot.key) = slot;
  }

  std::vector<Slot> slots_;
  std::vector<Link> links_;
  std::size_t keys_ = 0;
};

}  // namespace engine
