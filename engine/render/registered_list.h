#pragma once
// The switched-on members of one kind (mesh renderers, particle systems, lights), in the
// order they were switched on. Add and Remove take constant time (amortised): members are
// found through their instance id, a removed one leaves a gap, and the gaps are squeezed
// out once they outnumber the members.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class RegisteredList {
 public:
  // Adding a member again moves it to the end.
  void Add(const std::shared_ptr<T>& item) {
    if (!item) return;
    Remove(item.get());
    ++visits_;
    index_.emplace(item->InstanceId(), slots_.size());
    slots_.push_back({item->InstanceId(), item, true});
  }
  void Remove(const T* item) {
    if (!item) return;
    const auto it = index_.find(item->InstanceId());
    if (it == index_.end()) return;
    ++visits_;
    Slot& slot = slots_[it->second];
    slot.used = false;
    slot.item.reset();
    index_.erase(it);
    if (slots_.size() >= kMinSlotsToSqueeze && index_.size() * 2 < slots_.size()) Squeeze();
  }
  // The live entries in the order they were switched on.
  std::vector<std::shared_ptr<T>> Live() const {
    std::vector<std::shared_ptr<T>> live;
    live.reserve(index_.size());
    for (const Slot& slot : slots_)
      if (auto locked = slot.item.lock(); locked && !locked->IsDestroyed()) live.push_back(std::move(locked));
    return live;
  }
  std::size_t size() const { return index_.size(); }
  // Entries looked at by Add, Remove and the squeezing since the list was made; for tests.
  std::uint64_t visits() const { return visits_; }

 private:
  struct Slot {
    std::uint64_t id;
    std::weak_ptr<T> item;
    bool used;  // false: a gap left by Remove
  };
  static constexpr std::size_t kMinSlotsToSqueeze = 64;

  // Drops the gaps, and members gone without being removed, keeping the order.
  void Squeeze() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      ++visits_;
      Slot& slot = slots_[i];
      if (!slot.used) continue;
      if (slot.item.expired()) {
        index_.erase(slot.id);
        continue;
      }
      index_[slot.id] = kept;
      if (kept != i) slots_[kept] = std::move(slot);
      ++kept;
    }
    slots_.resize(kept);
  }

  std::vector<Slot> slots_;
  std::unordered_map<std::uint64_t, std::size_t> index_;  // instance id -> slot
  std::uint64_t visits_ = 0;
};

}  // namespace engine
