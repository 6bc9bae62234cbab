#include "tools/levelgen/generator.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

#include "tools/levelgen/layout.h"
#include "tools/levelgen/rules.h"

namespace levelgen {
namespace {
using Rng = std::mt19937_64;

// Uniform in [lo, hi]; the same on every standard library.
int Uniform(Rng& rng, int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
}

bool Chance(Rng& rng, int percent) { return Uniform(rng, 0, 99) < percent; }

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

void AddBorderWalls(Layout& lot, int percent, Rng& rng) {
  if (percent <= 0) return;
  const int sx = lot.sx(), sz = lot.sz();
  // Each side in runs of 2 to 4 cells, each run walled or open.
  auto side = [&](int length, auto cellAt) {
    for (int k = 1; k < length - 1;) {
      const int run = std::min(Uniform(rng, 2, 4), length - 1 - k);
      const bool wall = Chance(rng, percent);
      for (int r = 0; r < run; ++r)
        if (wall) {
          const auto [i, j] = cellAt(k + r);
          lot.AddObstacleKeepingWays(i, j);
        }
      k += run;
    }
  };
  side(sx, [&](int k) { return std::pair{k, 0}; });
  side(sx, [&](int k) { return std::pair{k, sz - 1}; });
  side(sz, [&](int k) { return std::pair{0, k}; });
  side(sz, [&](int k) { return std::pair{sx - 1, k}; });
  // A corner is walled when a wall runs into it.
  const std::pair<int, int> corners[] = {{0, 0}, {sx - 1, 0}, {0, sz - 1}, {sx - 1, sz - 1}};
  for (const auto& [i, j] : corners) {
    const int ni = i == 0 ? 1 : i - 1, nj = j == 0 ? 1 : j - 1;
    if (lot.At(ni, j) == Layout::Cell::Obstacle || lot.At(i, nj) == Layout::Cell::Obstacle)
      lot.AddObstacleKeepingWays(i, j);
  }
}

// Walking paths across the lot, on two-cell lanes kept free of parked cars. When rings are to
// follow, the paths keep near an edge of the lot, so that a ring still finds room.
void AddWalkways(Layout& lot, const Difficulty& target, Rng& rng) {
  for (int w = 0; w < target.walkways; ++w) {
    for (int tries = 0; tries < 20; ++tries) {
      const bool horizontal = Chance(rng, target.sz >= target.sx ? 65 : 35);
      const int across = horizontal ? target.sz : target.sx;
      int index = Uniform(rng, 2, across - 4);
      if (target.minBumps > 0) index = Chance(rng, 50) ? Uniform(rng, 2, 3) : Uniform(rng, across - 5, across - 4);
      if (lot.AddWalkway(horizontal, index)) break;
    }
  }
}

// Border walls and inner obstacles that leave every car placed so far a way out.
void AddWallsAndObstacles(Layout& lot, const Difficulty& target, Rng& rng) {
  AddBorderWalls(lot, target.wallPercent, rng);
  for (int o = 0, tries = 0; o < target.obstacles && tries < 200; ++tries) {
    const int i = Uniform(rng, 1, target.sx - 2), j = Uniform(rng, 1, target.sz - 2);
    if (lot.AddObstacleKeepingWays(i, j)) ++o;
  }
}

// Adds one car at a random place where it fits; false when none was found.
bool AddRandomCar(Layout& lot, const Difficulty& target, Rng& rng) {
  for (int tries = 0; tries < 200; ++tries) {
    LayoutCar car;
    car.horizontal = !Chance(rng, target.verticalPercent);
    car.length = Chance(rng, target.longCarPercent) ? Uniform(rng, 4, 5) : 3;
    const int wide = car.horizontal ? car.length : 2, deep = car.horizontal ? 2 : car.length;
    car.i = Uniform(rng, 0, target.sx - wide);
    car.j = Uniform(rng, 0, target.sz - deep);
    if (!lot.Fits(car)) continue;
    lot.AddCar(car);
    return true;
  }
  return false;
}

// A rectangle of cells, corners included.
struct CellRect {
  int x0, y0, x1, y1;
};

// Turns a rectangle of a w by h frame a quarter turn `turns` times, then mirrors it in x.
CellRect Transform(CellRect r, int w, int h, int turns, bool mirror) {
  for (int t = 0; t < turns; ++t) {
    r = {h - 1 - r.y1, r.x0, h - 1 - r.y0, r.x1};
    std::swap(w, h);
  }
  if (mirror) r = {w - 1 - r.x1, r.y0, w - 1 - r.x0, r.y1};
  return r;
}

// Four cars that hold each other in a ring: each one's way inwards runs into the next one and
// an obstacle closes its way outwards; one car has room to slide inwards, which frees the car
// it holds up. False, with the lot unchanged, when it does not fit.
//
// Built with the left car D in columns 0-1, the top car A over D's lane, the right car B
// beside A's way and the bottom car C under B's lane and beside D:
//      #
//  # AAA..BB
//    AAA..BB
//  DD     BB
//  DD   CCC#
//  DD   CCC
//  #
bool AddPinwheel(Layout& lot, const Difficulty& target, Rng& rng) {
  const int length = Chance(rng, target.longCarPercent) ? 4 : 3;
  const int gapDA = Uniform(rng, 0, 1);
  const int aStart = Uniform(rng, 0, 1);
  const int gapAB = aStart == 1 ? Uniform(rng, 2, 3) : 3;
  const int bTopOffset = Uniform(rng, 0, 1);
  const int gapBC = Uniform(rng, 0, 1);
  const int cRightOffset = Uniform(rng, 0, 1);
  const int yA = length + gapDA;
  const int yB = yA + 1 - bTopOffset - length + 1;
  const int yC = yB - 2 - gapBC;
  if (yC < -1) return false;  // D must stand beside C
  const int bx = aStart + length + gapAB;
  const int cRight = bx + 1 - cRightOffset;
  // Local frame: shift so that nothing, the outward obstacles included, is below row 0 or left
  // of column 0.
  const int dx = 3, dy = 3 - std::min(0, yC);
  struct Piece {
    CellRect rect;
    bool car;
  };
  std::vector<Piece> pieces = {
      {{0, 0, 1, length - 1}, true},                                  // D
      {{aStart, yA, aStart + length - 1, yA + 1}, true},              // A
      {{bx, yB, bx + 1, yB + length - 1}, true},                      // B
      {{cRight - length + 1, yC, cRight, yC + 1}, true},              // C
  };
  // Outward obstacles, next to each car or one cell beyond, in one of its two lanes.
  auto distance = [&] { return Chance(rng, 70) ? 0 : 1; };
  auto lane = [&] { return Uniform(rng, 0, 1); };
  const int dDown = -1 - distance(), aLeft = std::min(aStart - 1, -1) - distance();
  const int bUp = yB + length + distance(), cRightWall = cRight + 1 + distance();
  pieces.push_back({{lane(), dDown, 0, 0}, false});
  pieces.back().rect.x1 = pieces.back().rect.x0;
  pieces.back().rect.y1 = dDown;
  const int aLane = yA + lane(), bLane = bx + lane(), cLane = yC + lane();
  pieces.push_back({{aLeft, aLane, aLeft, aLane}, false});
  pieces.push_back({{bLane, bUp, bLane, bUp}, false});
  pieces.push_back({{cRightWall, cLane, cRightWall, cLane}, false});
  int w = 0, h = 0;
  for (Piece& piece : pieces) {
    piece.rect = {piece.rect.x0 + dx, piece.rect.y0 + dy, piece.rect.x1 + dx, piece.rect.y1 + dy};
    w = std::max(w, piece.rect.x1 + 1);
    h = std::max(h, piece.rect.y1 + 1);
  }
  w += 3;
  h += 3;
  const int turns = Uniform(rng, 0, 3);
  const bool mirror = Chance(rng, 50);
  // Every piece, outward obstacles included, inside the lot.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
  for (const Piece& piece : pieces) {
    const CellRect r = Transform(piece.rect, w, h, turns, mirror);
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
  }
  if (x1 - x0 + 1 > lot.sx() || y1 - y0 + 1 > lot.sz()) return false;
  const int ox = Uniform(rng, -x0, lot.sx() - 1 - x1);
  const int oy = Uniform(rng, -y0, lot.sz() - 1 - y1);
  Layout next = lot;
  for (const Piece& piece : pieces) {
    if (!piece.car) continue;
    const CellRect r = Transform(piece.rect, w, h, turns, mirror);
    LayoutCar car;
    car.i = r.x0 + ox;
    car.j = r.y0 + oy;
    car.horizontal = r.x1 - r.x0 > r.y1 - r.y0;
    car.length = car.horizontal ? r.x1 - r.x0 + 1 : r.y1 - r.y0 + 1;
    if (!next.Fits(car)) return false;
    next.AddCar(car);
  }
  for (const Piece& piece : pieces) {
    if (piece.car) continue;
    const CellRect r = Transform(piece.rect, w, h, turns, mirror);
    const int i = r.x0 + ox, j = r.y0 + oy;
    if (!next.Inside(i, j)) continue;
    const Layout::Cell cell = next.At(i, j);
    if (cell == Layout::Cell::Free)
      next.AddObstacle(i, j);
    else if (cell != Layout::Cell::Obstacle)
      return false;
  }
  for (const LayoutCar& car : next.cars())
    if (next.WalledIn(car)) return false;
  lot = std::move(next);
  return true;
}

// The same lot with the car at index left out.
Layout Without(const Layout& lot, std::size_t index) {
  Layout copy = lot;
  std::vector<LayoutCar> cars = copy.cars();
  while (!copy.cars().empty()) copy.RemoveLastCar();
  for (std::size_t k = 0; k < cars.size(); ++k)
    if (k != index) copy.AddCar(cars[k]);
  return copy;
}

// One random change: a car more, a car less, or a car put elsewhere. The first `kept` cars stay.
Layout Mutate(const Layout& lot, const Difficulty& target, int kept, Rng& rng) {
  const int count = static_cast<int>(lot.cars().size());
  const int roll = Uniform(rng, 0, 99);
  if (count <= kept || (roll < 45 && count < target.cars)) {
    Layout next = lot;
    AddRandomCar(next, target, rng);
    return next;
  }
  Layout next = Without(lot, static_cast<std::size_t>(Uniform(rng, kept, count - 1)));
  if (roll < 60 && count > target.minCars) return next;
  AddRandomCar(next, target, rng);
  return next;
}

struct Candidate {
  Layout lot{1, 1};
  LevelData record;
  Solution solution;
  Metrics metrics;
  int score = 0;
};

int Score(const Difficulty& target, const Metrics& metrics) {
  return Distance(target, metrics) + 2 * std::max(0, target.cars - metrics.cars);
}

// The record of a lot with its cars in a shuffled order, proven by the solver; empty when the
// solver cannot prove it within the limits.
std::optional<Candidate> Evaluate(const Layout& lot, const Difficulty& target, const std::string& name, Rng& rng,
                                  const GeneratorOptions& options) {
  std::vector<int> order(lot.cars().size());
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t k = order.size(); k > 1; --k)
    std::swap(order[k - 1], order[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(k) - 1))]);
  Candidate candidate;
  candidate.lot = lot;
  candidate.record = lot.ToRecord(name, order, 0);
  const std::optional<Board> board = BoardFromRecord(candidate.record);
  if (!board || !StartProblems(*board).empty()) return std::nullopt;
  candidate.solution = Solve(*board, options.solverLimits);
  if (candidate.solution.status != Solution::Status::Solved) return std::nullopt;
  candidate.metrics = Measure(*board, candidate.solution);
  candidate.record.ChallengeTimeMultiplier = candidate.solution.minMoves;
  candidate.score = Score(target, candidate.metrics);
  return candidate;
}
}  // namespace

Metrics Measure(const Board& board, const Solution& solution) {
  Metrics metrics;
  metrics.cars = static_cast<int>(board.cars.size());
  metrics.minMoves = solution.minMoves;
  metrics.bumps = solution.minMoves - metrics.cars;
  metrics.walkways = board.walkingPaths;
  metrics.searched = solution.stored;
  for (const Box& box : board.obstacles) {
    const bool edge = box.x0 == board.minX || box.x1 == board.maxX || box.z0 == board.minZ || box.z1 == board.maxZ;
    (edge ? metrics.walls : metrics.obstacles) += 1;
  }
  const Rules rules(board);
  for (int i = 0; i < rules.carCount(); ++i)
    for (int sign : {1, -1})
      if (!rules.WallAhead(i, sign) && rules.Blockers(board.start, i, sign) == 0) {
        ++metrics.freeAtStart;
        break;
      }

  std::vector<State> before;
  std::vector<int> depth;
  State state = board.start;
  metrics.seconds = 1;
  for (const SolverMove& move : solution.moves) {
    const bool horizontal = board.cars[static_cast<std::size_t>(move.car)].horizontal;
    const int sign = SignOf(horizontal, move.swipe);
    const SlideResult slide = rules.Slide(state, move.car, sign);
    const double slideSeconds = slide.travel / static_cast<double>(DefaultWayCheckDef().slideSpeed);
    metrics.seconds += 0.6 + slideSeconds + (slide.outcome == Outcome::Road ? 0.0 : 0.3);
    int mine = 1;
    for (std::size_t t = 0; t < before.size(); ++t) {
      const int other = solution.moves[t].car;
      if (other == move.car || rules.StandsAhead(before[t], move.car, sign, other)) mine = std::max(mine, depth[t] + 1);
    }
    before.push_back(state);
    depth.push_back(mine);
    metrics.depth = std::max(metrics.depth, mine);
    state = Apply(rules, std::move(state), move.car, move.swipe);
  }
  return metrics;
}

int Distance(const Difficulty& target, const Metrics& metrics) {
  int distance = 0;
  if (metrics.cars < target.minCars) distance += 10 * (target.minCars - metrics.cars);
  if (metrics.bumps < target.minBumps) distance += 6 * (target.minBumps - metrics.bumps);
  if (metrics.bumps > target.maxBumps) distance += 6 * (metrics.bumps - target.maxBumps);
  if (metrics.depth < target.minDepth) distance += 3 * (target.minDepth - metrics.depth);
  if (metrics.freeAtStart > target.maxFreeAtStart) distance += 2 * (metrics.freeAtStart - target.maxFreeAtStart);
  return distance;
}

std::string Picture(const LevelData& record) {
  const std::optional<Board> board = BoardFromRecord(record);
  if (!board) return {};
  std::string text;
  for (int j = board->sz - 1; j >= 0; --j) {
    for (int i = 0; i < board->sx; ++i) {
      const int x = board->minX + 10 * i + 5, z = board->minZ + 10 * j + 5;
      const Box cell{x - 1, x + 1, z - 1, z + 1};
      char c = '.';
      for (const Box& box : board->walkways)
        if (box.Overlaps(cell)) c = '=';
      for (const Box& box : board->obstacles)
        if (box.Overlaps(cell)) c = '#';
      for (std::size_t k = 0; k < board->cars.size(); ++k)
        if (board->CarBox(static_cast<int>(k), board->start[k]).Overlaps(cell))
          c = static_cast<char>(k < 26 ? 'a' + k : 'A' + (k - 26) % 26);
      text.push_back(c);
    }
    text.push_back('\n');
  }
  return text;
}

std::optional<Generated> Generate(const Difficulty& target, const std::string& name, std::uint64_t seed,
                                  const GeneratorOptions& options) {
  Rng rng(Mix(seed));
  std::optional<Candidate> best;
  int attempts = 0;
  for (int restart = 0; restart < options.restarts && attempts < options.maxAttempts; ++restart) {
    // The rings that need a slide aside first, proven on their own; they stay while the rest
    // of the lot is filled.
    Layout lot(target.sx, target.sz);
    AddWalkways(lot, target, rng);
    int kept = 0;
    if (target.minBumps > 0) {
      std::optional<Candidate> rings;
      for (int tries = 0; tries < 40 && attempts < options.maxAttempts; ++tries) {
        Layout trial = lot;
        int placed = 0;
        for (int k = 0; k < 200 && placed < target.minBumps; ++k)
          if (AddPinwheel(trial, target, rng)) ++placed;
        if (placed == 0) continue;
        ++attempts;
        rings = Evaluate(trial, target, name, rng, options);
        if (rings && rings->metrics.bumps >= placed) {
          lot = std::move(trial);
          break;
        }
        rings.reset();
      }
      // Without rings the climb still looks for slides aside among the other cars.
      if (rings) kept = static_cast<int>(lot.cars().size());
    }
    AddWallsAndObstacles(lot, target, rng);
    // Then a sparse fill that is easy to prove, and a climb towards the target.
    for (int c = kept; c < std::max(target.minCars, target.cars / 2); ++c) AddRandomCar(lot, target, rng);
    std::optional<Candidate> current;
    while (!current && attempts < options.maxAttempts) {
      ++attempts;
      current = Evaluate(lot, target, name, rng, options);
      if (!current) {
        if (static_cast<int>(lot.cars().size()) <= kept) break;
        lot = Without(lot, static_cast<std::size_t>(Uniform(rng, kept, static_cast<int>(lot.cars().size()) - 1)));
      }
    }
    if (!current) continue;
    if (!best || current->score < best->score) best = current;
    for (int step = 0; step < options.climbSteps && attempts < options.maxAttempts && best->score > 0; ++step) {
      ++attempts;
      std::optional<Candidate> next = Evaluate(Mutate(current->lot, target, kept, rng), target, name, rng, options);
      if (!next || next->score > current->score) continue;
      current = std::move(next);
      if (current->score < best->score) best = current;
    }
    if (best->score == 0) break;
  }
  if (!best) return std::nullopt;
  return Generated{std::move(best->record), best->metrics, std::move(best->solution), attempts};
}

}  // namespace levelgen
