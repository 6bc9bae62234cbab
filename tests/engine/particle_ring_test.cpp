// The particle systems' ring queue against a plain deque: order kept across wrapping and
// growing, dropped slots reused as new entries.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/render/particle_ring.h"

namespace {

struct Entry {
  // Pushed values count up from 0, so -1 marks a slot that has not been written since it was
  // handed out.
  int value = -1;
  std::vector<int> extra;  // a reused slot must come back empty
};

// Pushes of n entries and drops of n from the front; 0 pushes clear the queue.
struct Op {
  enum Kind { kPush, kPop, kClear } kind;
  int count = 0;
};

// If a first ring has 64 slots, as the case names suggest, "grows while wrapped" leaves 10 entries
// starting at slot 40, refills to 64 across the end of the storage, then pushes 10 more. Growth at
// that point has to keep the entries in queue order, not slot order.
TEST(ParticleRingTest, KeepsTheOrderOfADequeThroughWrapsAndGrowth) {
  const struct {
    const char* name;
    std::vector<Op> ops;
  } cases[] = {
      {"fills a first ring", {{Op::kPush, 64}}},
      {"grows from full, unwrapped", {{Op::kPush, 65}, {Op::kPop, 3}, {Op::kPush, 100}}},
      {"grows while wrapped", {{Op::kPush, 50}, {Op::kPop, 40}, {Op::kPush, 54}, {Op::kPush, 10}}},
      {"grows twice while wrapped",
       {{Op::kPush, 60}, {Op::kPop, 59}, {Op::kPush, 70}, {Op::kPop, 33}, {Op::kPush, 150}}},
      {"wraps many times at a steady length",
       {{Op::kPush, 40}, {Op::kPop, 30}, {Op::kPush, 50}, {Op::kPop, 45}, {Op::kPush, 60}, {Op::kPop, 60},
        {Op::kPush, 63}, {Op::kPop, 20}, {Op::kPush, 21}, {Op::kPop, 50}, {Op::kPush, 49}}},
      {"empties then refills", {{Op::kPush, 50}, {Op::kPop, 50}, {Op::kPush, 70}, {Op::kPop, 69}, {Op::kPush, 3}}},
      {"cleared while wrapped", {{Op::kPush, 60}, {Op::kPop, 50}, {Op::kPush, 40}, {Op::kClear}, {Op::kPush, 70}}},
      {"drops nothing", {{Op::kPop, 0}, {Op::kPush, 2}, {Op::kPop, 0}}},
  };
  for (const auto& c : cases) {
    engine::ParticleRing<Entry> ring;
    std::deque<int> model;
    // Not reset by a clear, so a leftover entry never equals an expected one.
    int next = 0;
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Op::kPush:
          for (int i = 0; i < op.count; ++i) {
            // PushBack hands out the slot to be filled in place, so the defaults are checked
            // before anything is written.
            Entry& entry = ring.PushBack();
            EXPECT_EQ(entry.value, -1) << c.name;
            EXPECT_TRUE(entry.extra.empty()) << c.name;
            entry.value = next;
            entry.extra.assign(3, next);
            model.push_back(next++);
          }
          break;
        case Op::kPop:
          ring.PopFront(static_cast<std::size_t>(op.count));
          // Erasing past the end of a deque is undefined, so a case must not drop more entries
          // than it holds.
          model.erase(model.begin(), model.begin() + op.count);
          break;
        case Op::kClear:
          ring.Clear();
          model.clear();
          break;
      }
      ASSERT_EQ(ring.size(), model.size()) << c.name;
      EXPECT_EQ(ring.empty(), model.empty()) << c.name;
      // The whole queue is compared after each operation, with index 0 the oldest entry.
      for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(ring[i].value, model[i]) << c.name << ", entry " << i;
        EXPECT_EQ(ring[i].extra, std::vector<int>(3, model[i])) << c.name << ", entry " << i;
      }
    }
  }
}

}  // namespace
