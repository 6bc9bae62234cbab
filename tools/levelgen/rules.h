#pragma once
// How a swipe moves a car, as the game decides it.
//
// The way check (game/level/way_check.h) casts three parallel rays from the car's collider
// centre along the swipe: one from the centre and one from each side face (the side offset
// across the axis). A ray stops at the first collider whose interior its line crosses (a line
// along a face only grazes it and goes on); walls, obstacles and parked cars stop rays; the
// road beyond the lot edge is hit last. The rays' hits are picked as in the game: when all
// three reach the road the car drives out; otherwise its front stops at the nearest hit (the
// stop point), and the bump leaves it resting the bump rest short of that point.
// A car's lane never changes, and it can never pass a wall or obstacle on its lines.
//
// A move the solver does not allow: a bump whose rest would overlap another collider, stick
// out of the lot or stand on a walkway (where a walking person could be hit).
#include <array>
#include <cstdint>
#include <vector>

#include "game/level/level_data.h"
#include "tools/levelgen/board.h"

namespace levelgen {

using CarMask = std::uint64_t;
inline constexpr int kMaxCars = 64;

// +1 is Right for a horizontal car and Up for a vertical one; -1 is Left or Down.
SwipeDirection SwipeOf(bool horizontal, int sign);
// +1, -1, or 0 when the swipe is across the car's axis or None.
int SignOf(bool horizontal, SwipeDirection swipe);

enum class Outcome : std::uint8_t {
  Road,     // all three rays reached the road: the car leaves the lot
  Rest,     // bumped; rests at `along`
  Still,    // bumped and rests where it stood
  Illegal,  // the rest is not allowed (see above)
};

struct SlideResult {
  Outcome outcome = Outcome::Still;
  std::int16_t along = 0;  // the rest of a bumped car
  int travel = 0;          // world units from the start to the stop point
};

class Rules {
 public:
  explicit Rules(const Board& board);

  const Board& board() const { return board_; }
  int carCount() const { return static_cast<int>(board_.cars.size()); }

  // The way check, the stop point and the set-back of car i swiped towards sign.
  SlideResult Slide(const State& state, int car, int sign) const;

  // The cars still on the lot that stand on one of car i's three ray lines ahead towards sign.
  CarMask Blockers(const State& state, int car, int sign) const;
  // Whether a wall or obstacle stands on one of car i's ray lines ahead towards sign: then
  // the car can never leave that way.
  bool WallAhead(int car, int sign) const { return tables_[static_cast<std::size_t>(car)].wall[Side(sign)]; }
  // Whether car j stands on one of car i's ray lines ahead towards sign.
  bool StandsAhead(const State& state, int car, int sign, int other) const;

  CarMask Present(const State& state) const;

  // Blockers of every car towards -1 ([0]) and +1 ([1]); entries of cars that have left are 0.
  using BlockerRows = std::vector<std::array<CarMask, 2>>;
  void AllBlockers(const State& state, BlockerRows& rows) const;
  // After car `moved` changed (moved or left): its own row and its bit in every other row.
  void UpdateBlockers(const State& state, int moved, BlockerRows& rows) const;

 private:
  struct Span {
    int lo, hi;    // along car i's axis
    int llo, lhi;  // across it
  };
  struct CarTable {
    int lines[3];            // centre, first side, second side
    int wallFace[2];         // nearest obstacle face on any line ahead, by Side(sign)
    bool wall[2];            // whether there is one
    int lineWall[2][3];      // the same for each line
    bool lineWallSet[2][3];
    int restLo, restHi;      // the centre may rest in [restLo, restHi] (obstacles and lot edges)
    std::vector<std::pair<int, int>> walkway;  // open centre intervals that stand on a walkway
  };
  // How car j meets the lines of car i.
  struct Pair {
    enum Kind : std::uint8_t { Never, Parallel, Across } kind = Never;
    std::uint8_t lines = 0;  // Parallel: the lines it always crosses
    int lo = 0, hi = 0;      // Across: its fixed span along car i's axis
    int lineLo[3] = {}, lineHi[3] = {};  // Across: it crosses line k when lineLo < along < lineHi
    int anyLo = 0, anyHi = 0;            // Across: it crosses some line when anyLo < along < anyHi
  };
  static int Side(int sign) { return sign > 0 ? 1 : 0; }
  const Pair& PairOf(int car, int other) const {
    return pairs_[static_cast<std::size_t>(car) * board_.cars.size() + static_cast<std::size_t>(other)];
  }
  // Car j's span along car i's axis when j may cross a line of i; null when it cannot.
  const Pair* Reach(const State& state, int car, int other, int& lo, int& hi) const {
    const Pair& pair = PairOf(car, other);
    const int a = state[static_cast<std::size_t>(other)];
    if (pair.kind == Pair::Parallel) {
      const int half = board_.cars[static_cast<std::size_t>(other)].half;
      lo = a - half;
      hi = a + half;
      return &pair;
    }
    if (pair.kind == Pair::Never || !(pair.anyLo < a && a < pair.anyHi)) return nullptr;
    lo = pair.lo;
    hi = pair.hi;
    return &pair;
  }
  // The lines of car i that car j crosses (bit k for line k) and j's span along i's axis.
  std::uint8_t Crossing(const State& state, int car, int other, int& lo, int& hi) const {
    const Pair* pair = Reach(state, car, other, lo, hi);
    if (!pair) return 0;
    if (pair->kind == Pair::Parallel) return pair->lines;
    const int a = state[static_cast<std::size_t>(other)];
    std::uint8_t lines = 0;
    for (int k = 0; k < 3; ++k)
      if (pair->lineLo[k] < a && a < pair->lineHi[k]) lines |= static_cast<std::uint8_t>(1 << k);
    return lines;
  }
  // Whether car j crosses a line of car i, with j's span along i's axis.
  bool Crosses(const State& state, int car, int other, int& lo, int& hi) const {
    return Reach(state, car, other, lo, hi) != nullptr;
  }
  bool OnLine(const CarTable& table, const Span& span) const;

  const Board& board_;
  std::vector<CarTable> tables_;
  std::vector<Pair> pairs_;
};

// The state after one swipe; unchanged when the swipe does nothing or is not allowed.
State Apply(const Rules& rules, State state, int car, SwipeDirection swipe, Outcome* outcome = nullptr);

}  // namespace levelgen
