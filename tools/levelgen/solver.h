#pragma once
// The least number of swipes that clears a board, with one such sequence, or the proof that
// no sequence does.
//
// A* over board states. Every car needs one swipe to leave, so the cars on the lot are a lower
// bound. The cars that cannot leave even when the others leave one after the other in turn
// ("stuck") fall into groups that hold each other up; no car of a group can leave before one of
// them has been slid somewhere, and a slide moves one car of one group, so each group adds one
// more swipe. The bound never drops by more than a swipe's cost, so the first time a state is
// taken from the queue its count is the least. A state with no stuck car needs exactly one
// swipe per car and is not searched further.
#include <cstddef>
#include <vector>

#include "game/gameplay/level_data.h"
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
