/*
 * Keeps entries sorted by registration order so that lookups are binary searches, and counts
 * changes so that a running ForEach knows to find its place again.
 */
#include "engine/core/phase_list.h"

#include <algorithm>

namespace engine {

std::size_t PhaseList::FirstAfter(std::uint64_t order) const {
  const auto it = std::upper_bound(entries_.begin(), entries_.end(), order,
                                   [](std::uint64_t o, const Entry& e) { return o < e.order; });
  // With orders 2, 5 and 9, FirstAfter(5) is 2, so Remove(5) checks index 1.
  return static_cast<std::size_t>(it - entries_.begin());
}

void PhaseList::Add(std::uint64_t order, Component& component) {
  ++version_;
  if (entries_.empty() || entries_.back().order < order) {  // the usual case: the newest
    entries_.push_back({order, &component});
    return;
  }
  const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(FirstAfter(order));
  entries_.insert(at, {order, &component});
}

void PhaseList::Remove(std::uint64_t order) {
  const std::size_t after = FirstAfter(order);
  // Removing an unlisted order leaves the version alone.
  if (after == 0 || entries_[after - 1].order != order) return;
  ++version_;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(after - 1));
}

void PhaseList::Clear() {
  ++version_;
  entries_.clear();
}

}  // namespace engine
