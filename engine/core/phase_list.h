#pragma once
// The components taking part in one frame phase, kept in registration order (the world's
// order), so a pass visits only those. The list may change while a pass walks it: the pass
// goes on with the first component after the last one it visited, so one joining ahead of
// the pass is visited in it and one joining behind waits for the next pass.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class PhaseList {
 public:
  // order: the component's registration number, unique and from 1.
  void Add(std::uint64_t order, Component& component);
  void Remove(std::uint64_t order);
  void Clear();
  std::size_t size() const { return entries_.size(); }

  // Calls visit(Component&) for each component in the list, in order.
  template <class Visit>
  void ForEach(Visit&& visit);

 private:
  struct Entry {
    std::uint64_t order;
    Component* component;  // not owned: the world holds it and removes it here first
  };
  std::size_t FirstAfter(std::uint64_t order) const;

  std::vector<Entry> entries_;
  std::uint64_t version_ = 0;  // counts changes, so a running pass finds its place again
};

template <class Visit>
void PhaseList::ForEach(Visit&& visit) {
  std::uint64_t last = 0;
  std::size_t next = 0;
  std::uint64_t seen = version_;
  for (;;) {
    if (seen != version_) {
      next = FirstAfter(last);
      seen = version_;
    }
    if (next >= entries_.size()) return;
    const Entry entry = entries_[next++];
    last = entry.order;
    visit(*entry.component);
  }
}

}  // namespace engine
