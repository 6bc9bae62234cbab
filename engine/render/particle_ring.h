#pragma once
// A queue in one ring of slots: pushed at the back, dropped from the front, indexed from the
// front. Slots are reused, so a queue that keeps about the same length neither allocates nor
// moves its entries.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ParticleRing {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return slots_[(head_ + i) & (slots_.size() - 1)]; }
  const T& operator[](std::size_t i) const { return slots_[(head_ + i) & (slots_.size() - 1)]; }
  // A new entry at the back, as T{}.
  T& PushBack() {
    if (size_ == slots_.size()) Grow();
    T& slot = (*this)[size_++];
    slot = T{};
    return slot;
  }
  // Drops the count entries at the front (count <= size()).
  void PopFront(std::size_t count) {
    if (count == 0) return;
    head_ = (head_ + count) & (slots_.size() - 1);
    size_ -= count;
  }
  void Clear() { head_ = size_ = 0; }

 private:
  static constexpr std::size_t kMinSlots = 64;  // a power of two, as every size is; a second of 60 Hz pushes
  void Grow() {
    std::vector<T> grown(std::max(kMinSlots, slots_.size() * 2));
    for (std::size_t i = 0; i < size_; ++i) grown[i] = std::move((*this)[i]);
    slots_ = std::move(grown);
    head_ = 0;
  }
  std::vector<T> slots_;
  std::size_t head_ = 0, size_ = 0;
};

}  // namespace engine
