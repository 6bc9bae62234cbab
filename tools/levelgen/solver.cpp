#include "tools/levelgen/solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace levelgen {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

struct Node {
  std::uint32_t parent = kNone;
  std::uint16_t g = 0;
  std::uint8_t h = 0;
  std::uint8_t car = 0;
  std::int8_t sign = 0;
  bool expanded = false;
};

// States by content, each with its node.
class StateStore {
 public:
  explicit StateStore(std::size_t width) : width_(width) { table_.assign(1 << 12, kNone); }

  std::size_t size() const { return nodes_.size(); }
  Node& node(std::uint32_t index) { return nodes_[index]; }
  const std::int16_t* state(std::uint32_t index) const { return pool_.data() + index * width_; }

  // The index of the state; inserted with a fresh node when new.
  std::uint32_t Intern(const State& state, bool& inserted) {
    if ((nodes_.size() + 1) * 2 > table_.size()) Grow();
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = Hash(state.data()) & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t index = table_[slot];
      if (index == kNone) {
        table_[slot] = static_cast<std::uint32_t>(nodes_.size());
        pool_.insert(pool_.end(), state.begin(), state.end());
        nodes_.emplace_back();
        inserted = true;
        return table_[slot];
      }
      if (std::memcmp(this->state(index), state.data(), width_ * sizeof(std::int16_t)) == 0) {
        inserted = false;
        return index;
      }
    }
  }

 private:
  std::uint64_t Hash(const std::int16_t* values) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < width_; ++i) {
      h ^= static_cast<std::uint16_t>(values[i]);
      h *= 0xBF58476D1CE4E5B9ull;
      h ^= h >> 29;
    }
    return h;
  }

  void Grow() {
    std::vector<std::uint32_t> bigger(table_.size() * 2, kNone);
    const std::size_t mask = bigger.size() - 1;
    for (std::uint32_t index = 0; index < nodes_.size(); ++index) {
      std::size_t slot = Hash(state(index)) & mask;
      while (bigger[slot] != kNone) slot = (slot + 1) & mask;
      bigger[slot] = index;
    }
    table_.swap(bigger);
  }

  std::size_t width_;
  std::vector<std::int16_t> pool_;
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> table_;
};

// Cars leaving one after the other with nothing else moving, in the order found; returns the
// cars that cannot leave that way (none when the lot empties).
CarMask LeaveInTurn(const Rules& rules, const Rules::BlockerRows& rows, CarMask present,
                    std::vector<SolverMove>* order) {
  CarMask remaining = present;
  bool progress = true;
  while (remaining != 0 && progress) {
    progress = false;
    for (CarMask scan = remaining; scan != 0; scan &= scan - 1) {
      const int i = std::countr_zero(scan);
      const auto& row = rows[static_cast<std::size_t>(i)];
      int sign = 0;
      if (!rules.WallAhead(i, 1) && (row[1] & remaining) == 0)
        sign = 1;
      else if (!rules.WallAhead(i, -1) && (row[0] & remaining) == 0)
        sign = -1;
      if (sign == 0) continue;
      remaining &= ~(CarMask{1} << i);
      progress = true;
      if (order) order->push_back({i, SwipeOf(rules.board().cars[static_cast<std::size_t>(i)].horizontal, sign)});
    }
  }
  return remaining;
}

// The largest part of `cars` in which every car is held up, each way that no wall closes, by a
// car of that part.
CarMask Deadlocked(const Rules& rules, const Rules::BlockerRows& rows, CarMask cars) {
  bool changed = true;
  while (changed && cars != 0) {
    changed = false;
    for (CarMask scan = cars; scan != 0; scan &= scan - 1) {
      const int i = std::countr_zero(scan);
      const auto& row = rows[static_cast<std::size_t>(i)];
      if ((!rules.WallAhead(i, -1) && (row[0] & cars) == 0) || (!rules.WallAhead(i, 1) && (row[1] & cars) == 0)) {
        cars &= ~(CarMask{1} << i);
        changed = true;
      }
    }
  }
  return cars;
}

// Swipes beyond one per car that the stuck cars still need. In a deadlocked set no car can
// leave before a car of that set has been slid somewhere, and a slide moves one car, so every
// one of some disjoint deadlocked sets needs a swipe of its own. The sets are found one at a
// time, each cut down to a smallest deadlocked set.
int DisjointDeadlocks(const Rules& rules, const Rules::BlockerRows& rows, CarMask stuck) {
  int count = 0;
  CarMask rest = Deadlocked(rules, rows, stuck);
  while (rest != 0) {
    CarMask smallest = rest;
    for (CarMask scan = rest; scan != 0; scan &= scan - 1) {
      const CarMask bit = scan & (~scan + 1);
      if ((smallest & bit) == 0) continue;
      const CarMask without = Deadlocked(rules, rows, smallest & ~bit);
      if (without != 0) smallest = without;
    }
    ++count;
    rest = Deadlocked(rules, rows, rest & ~smallest);
  }
  return count;
}

std::vector<SolverMove> PathTo(StateStore& store, const Rules& rules, std::uint32_t index) {
  std::vector<SolverMove> moves;
  for (std::uint32_t at = index; store.node(at).parent != kNone; at = store.node(at).parent) {
    const Node& node = store.node(at);
    moves.push_back({node.car, SwipeOf(rules.board().cars[node.car].horizontal, node.sign)});
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace

Solution Solve(const Board& board, const SolverLimits& limits) {
  Solution solution;
  const Rules rules(board);
  const int n = rules.carCount();
  for (int i = 0; i < n; ++i)
    if (rules.WallAhead(i, 1) && rules.WallAhead(i, -1)) return solution;  // this car can never leave

  StateStore store(static_cast<std::size_t>(n));
  Rules::BlockerRows rows;
  const State& start = board.start;
  rules.AllBlockers(start, rows);
  const CarMask all = rules.Present(start);
  {
    std::vector<SolverMove> order;
    if (LeaveInTurn(rules, rows, all, &order) == 0) {
      solution.status = Solution::Status::Solved;
      solution.minMoves = n;
      solution.moves = std::move(order);
      return solution;
    }
  }

  // Best known: its cost, the stored state it passes through and the swipe from there.
  int bestCost = std::numeric_limits<int>::max();
  std::uint32_t bestFrom = kNone;
  SolverMove bestLast{};
  State bestAfter;

  // The queue: by bound, then by what is still to do (deepest first), the latest on top.
  std::vector<std::vector<std::vector<std::uint32_t>>> buckets;
  auto push = [&](std::uint32_t index, int f, int h) {
    if (buckets.size() <= static_cast<std::size_t>(f)) buckets.resize(static_cast<std::size_t>(f) + 1);
    auto& byRest = buckets[static_cast<std::size_t>(f)];
    if (byRest.size() <= static_cast<std::size_t>(h)) byRest.resize(static_cast<std::size_t>(h) + 1);
    byRest[static_cast<std::size_t>(h)].push_back(index);
  };
  // The top of the queue at bound f, or kNone when that bound is empty.
  auto pop = [&](std::size_t f) {
    for (auto& stack : buckets[f])
      if (!stack.empty()) {
        const std::uint32_t index = stack.back();
        stack.pop_back();
        return index;
      }
    return kNone;
  };
  bool inserted = false;
  const std::uint32_t root = store.Intern(start, inserted);
  const int rootH = n + DisjointDeadlocks(rules, rows, LeaveInTurn(rules, rows, all, nullptr));
  store.node(root).h = static_cast<std::uint8_t>(rootH);
  push(root, rootH, rootH);

  State state(static_cast<std::size_t>(n)), child(static_cast<std::size_t>(n));
  Rules::BlockerRows childRows;
  std::size_t f = 0;
  while (true) {
    std::uint32_t index = kNone;
    while (f < buckets.size() && static_cast<int>(f) < bestCost && (index = pop(f)) == kNone) ++f;
    if (index == kNone) break;
    Node& node = store.node(index);
    if (node.expanded || node.g + node.h != static_cast<int>(f)) continue;  // stale entry
    node.expanded = true;
    ++solution.expanded;
    const int g = node.g;
    std::memcpy(state.data(), store.state(index), static_cast<std::size_t>(n) * sizeof(std::int16_t));
    rules.AllBlockers(state, rows);
    const CarMask present = rules.Present(state);
    const int remaining = std::popcount(present);
    // A car that leaves in turn leaves the stuck cars as they were.
    const CarMask parentStuck = LeaveInTurn(rules, rows, present, nullptr);
    const int parentDeadlocks = DisjointDeadlocks(rules, rows, parentStuck);

    for (CarMask scan = present; scan != 0; scan &= scan - 1) {
      const int car = std::countr_zero(scan);
      for (int sign : {1, -1}) {
        const SlideResult slide = rules.Slide(state, car, sign);
        if (slide.outcome != Outcome::Road && slide.outcome != Outcome::Rest) continue;
        child = state;
        child[static_cast<std::size_t>(car)] = slide.outcome == Outcome::Road ? kGone : slide.along;
        const int left = remaining - (slide.outcome == Outcome::Road ? 1 : 0);
        const int childG = g + 1;
        const bool leaves = slide.outcome == Outcome::Road;
        CarMask stuck = parentStuck;
        if (!leaves) {
          childRows = rows;
          rules.UpdateBlockers(child, car, childRows);
          stuck = LeaveInTurn(rules, childRows, present, nullptr);
        }
        if (stuck == 0) {
          if (childG + left < bestCost) {
            bestCost = childG + left;
            bestFrom = index;
            bestLast = {car, SwipeOf(board.cars[static_cast<std::size_t>(car)].horizontal, sign)};
            bestAfter = child;
          }
          continue;
        }
        const int childH = left + (leaves ? parentDeadlocks : DisjointDeadlocks(rules, childRows, stuck));
        // The parent's count bounds every way through it as well.
        const int childF = std::max(childG + childH, static_cast<int>(f));
        if (childF >= bestCost) continue;
        if (store.size() >= limits.maxStored) {
          solution.status = Solution::Status::GaveUp;
          solution.stored = store.size();
          return solution;
        }
        const std::uint32_t at = store.Intern(child, inserted);
        Node& next = store.node(at);
        if (!inserted && next.g <= childG) continue;
        next.expanded = false;
        next.parent = index;
        next.g = static_cast<std::uint16_t>(childG);
        next.h = static_cast<std::uint8_t>(childF - childG);
        next.car = static_cast<std::uint8_t>(car);
        next.sign = static_cast<std::int8_t>(sign);
        push(at, childF, childF - childG);
      }
    }
  }
  solution.stored = store.size();
  if (bestFrom == kNone) return solution;

  solution.status = Solution::Status::Solved;
  solution.minMoves = bestCost;
  solution.moves = PathTo(store, rules, bestFrom);
  solution.moves.push_back(bestLast);
  rules.AllBlockers(bestAfter, rows);
  LeaveInTurn(rules, rows, rules.Present(bestAfter), &solution.moves);
  return solution;
}

bool Clears(const Board& board, const std::vector<SolverMove>& moves) {
  const Rules rules(board);
  State state = board.start;
  for (const SolverMove& move : moves) {
    if (move.car < 0 || move.car >= rules.carCount()) return false;
    state = Apply(rules, std::move(state), move.car, move.swipe);
  }
  return rules.Present(state) == 0;
}

}  // namespace levelgen
