#pragma once
// The least number of swipes that clears a board, with one such sequence, or the proof that
// no sequence does.
//
// A* over board states. Every car needs one swipe to leave, so the cars on the lot are a lower
// bound. The cars that cannot leave even when the others leave one after the other ("stuck")
// hold sets in which every car is held up both ways by cars of the set or by walls; no car of
// such a set can leave before one of the set has been slid somewhere, so each of some disjoint
// sets adds one more swipe. A state with no stuck car needs exactly one swipe per car and is
// not searched further. Since the bound is a lower one, the search ends with a least count
// once no state in the queue could do better than the best found.

#include <cstddef>
#include <vector>

#include "game/level/level_data.h"
#include "tools/levelgen/board.h"
#include "tools/levelgen/rules.h"

namespace levelgen {

struct SolverMove {
  int car = 0;
  SwipeDirection swipe = SwipeDirection::None;
  bool operator==(const SolverMove&) const = default;
};

struct Solution {
  enum class Status { Solved, Unsolvable, GaveUp };
  Status status = Status::Unsolvable;
  int minMoves = 0;                 // when solved
  std::vector<SolverMove> moves;    // one least sequence, when solved
  std::size_t expanded = 0;         // states taken from the queue
  std::size_t stored = 0;           // states kept
};

struct SolverLimits {
  std::size_t maxStored = 4'000'000;  // states kept before giving up
};

Solution Solve(const Board& board, const SolverLimits& limits = {});

// Whether the swipes, one after the other, clear the board; a swipe across a car's axis or on a
// car that has left does nothing, as in the game.
bool Clears(const Board& board, const std::vector<SolverMove>& moves);

}  // namespace levelgen
