/*
 * Works out how far a swiped car gets and which cars hold it up. The constructor turns the board
 * into one table per car and one record per ordered pair of cars, so that later queries need not
 * go over obstacles and walkways again. Slide combines these with a state to find the stop and
 * judge the rest, and Apply writes its result into a state. The blocker methods only tell who
 * stands ahead, without distances. The tables are measured from the start positions, so a state
 * passed in must be one reached from them.
 */
#include "tools/levelgen/rules.h"

#include <algorithm>
#include <stdexcept>

namespace levelgen {
namespace {
constexpr WayCheckDef kWayCheck = DefaultWayCheckDef();
}  // namespace

// Inverse of SignOf for signs 1 and -1; a sign of 0 would come out as Left or Down.
SwipeDirection SwipeOf(bool horizontal, int sign) {
  if (horizontal) return sign > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return sign > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

int SignOf(bool horizontal, SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Right: return horizontal ? 1 : 0;
    case SwipeDirection::Left: return horizontal ? -1 : 0;
    case SwipeDirection::Up: return horizontal ? 0 : 1;
    case SwipeDirection::Down: return horizontal ? 0 : -1;
    case SwipeDirection::None: return 0;
  }
  // Reached only by a value outside the enumerators, such as a number cast to the type.
  throw std::out_of_range("SwipeDirection " + std::to_string(static_cast<int>(swipe)));
}

// Keeps a reference to the board, which must outlive this object; the tables do not follow later
// changes to it.
Rules::Rules(const Board& board) : board_(board) {
  const int n = carCount();
  // CarMask has one bit per car, so a 65th car would have no bit.
  if (n > kMaxCars) throw std::length_error("a board holds at most 64 cars");
  tables_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const CarSpec& car = board_.cars[static_cast<std::size_t>(i)];
    CarTable& table = tables_[static_cast<std::size_t>(i)];
    table.lines[0] = car.lane;
    table.lines[1] = car.lane - kHalfWidth;
    table.lines[2] = car.lane + kHalfWidth;
    const int a = board_.start[static_cast<std::size_t>(i)];
    const int minAlong = car.horizontal ? board_.minX : board_.minZ;
    const int maxAlong = car.horizontal ? board_.maxX : board_.maxZ;
    table.wall[0] = table.wall[1] = false;
    // The lot edges stand in as faces until an obstacle on the lines replaces them, which gives a
    // car without walls a resting range too.
    table.wallFace[0] = minAlong;
    table.wallFace[1] = maxAlong;
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 3; ++k) table.lineWallSet[side][k] = false;
    for (const Box& box : board_.obstacles) {
      // Turned into the car's own frame, lo and hi along its axis and llo and lhi across, so the
      // code below serves both orientations.
      const Span span = car.horizontal ? Span{box.x0, box.x1, box.z0, box.z1} : Span{box.z0, box.z1, box.x0, box.x1};
      if (!OnLine(table, span)) continue;
      // The first obstacle replaces the lot edge whatever its distance; after that only a nearer
      // face does.
      if (span.lo >= a && (!table.wall[1] || span.lo < table.wallFace[1])) {
        table.wall[1] = true;
        table.wallFace[1] = span.lo;
      }
      if (span.hi <= a && (!table.wall[0] || span.hi > table.wallFace[0])) {
        table.wall[0] = true;
        table.wallFace[0] = span.hi;
      }
      // The car never passes an obstacle on its lines, so what is ahead now stays ahead.
      for (int k = 0; k < 3; ++k) {
        if (!(span.llo < table.lines[k] && table.lines[k] < span.lhi)) continue;
        if (span.lo >= a && (!table.lineWallSet[1][k] || span.lo < table.lineWall[1][k])) {
          table.lineWallSet[1][k] = true;
          table.lineWall[1][k] = span.lo;
        }
        if (span.hi <= a && (!table.lineWallSet[0][k] || span.hi > table.lineWall[0][k])) {
          table.lineWallSet[0][k] = true;
          table.lineWall[0][k] = span.hi;
        }
      }
    }
    // The centre stays half a length from each face: faces at 0 and 100 with a half of 10 allow 10
    // to 90.
    table.restLo = table.wallFace[0] + car.half;
    table.restHi = table.wallFace[1] - car.half;
    for (const Box& box : board_.walkways) {
      const Span span = car.horizontal ? Span{box.x0, box.x1, box.z0, box.z1} : Span{box.z0, box.z1, box.x0, box.x1};
      // Tests the full width of the car, not its three lines. A walkway from 20 to 30 and a half
      // of 6 give the open interval 14 to 36, so a centre at 14 only touches it.
      if (span.llo < car.lane + kHalfWidth && car.lane - kHalfWidth < span.lhi)
        table.walkway.emplace_back(span.lo - car.half, span.hi + car.half);
    }
  }
  pairs_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const CarSpec& mine = board_.cars[static_cast<std::size_t>(i)];
      const CarSpec& theirs = board_.cars[static_cast<std::size_t>(j)];
      const CarTable& table = tables_[static_cast<std::size_t>(i)];
      Pair& pair = pairs_[static_cast<std::size_t>(i * n + j)];
      // Lanes never change, so for two cars on the same axis the lines crossed are fixed here and
      // only the span depends on the state.
      if (mine.horizontal == theirs.horizontal) {
        // Across i's axis j always covers the same width of its lane.
        for (int k = 0; k < 3; ++k)
          if (theirs.lane - kHalfWidth < table.lines[k] && table.lines[k] < theirs.lane + kHalfWidth)
            pair.lines |= static_cast<std::uint8_t>(1 << k);
        pair.kind = pair.lines != 0 ? Pair::Parallel : Pair::Never;
      } else {
        pair.kind = Pair::Across;
        pair.lo = theirs.lane - kHalfWidth;
        pair.hi = theirs.lane + kHalfWidth;
        for (int k = 0; k < 3; ++k) {
          // A line at 10 and a half of 4 give 6 to 14: the other car crosses it with its centre at
          // 13 but only grazes it at 14.
          pair.lineLo[k] = table.lines[k] - theirs.half;
          pair.lineHi[k] = table.lines[k] + theirs.half;
        }
        // The outer bounds of the three ranges. They equal "crosses some line" as long as
        // neighbouring ranges overlap, that is, while the other car's full length exceeds
        // kHalfWidth.
        pair.anyLo = std::min({pair.lineLo[0], pair.lineLo[1], pair.lineLo[2]});
        pair.anyHi = std::max({pair.lineHi[0], pair.lineHi[1], pair.lineHi[2]});
      }
    }
}

bool Rules::OnLine(const CarTable& table, const Span& span) const {
  for (int line : table.lines)
    if (span.llo < line && line < span.lhi) return true;
  return false;
}

CarMask Rules::Present(const State& state) const {
  CarMask mask = 0;
  for (int i = 0; i < carCount(); ++i)
    if (state[static_cast<std::size_t>(i)] != kGone) mask |= CarMask{1} << i;
  return mask;
}

// The car itself must still be on the lot, since its position is compared without a check for
// kGone.
bool Rules::StandsAhead(const State& state, int car, int sign, int other) const {
  if (other == car || state[static_cast<std::size_t>(other)] == kGone) return false;
  int lo = 0, hi = 0;
  if (!Crosses(state, car, other, lo, hi)) return false;
  const int a = state[static_cast<std::size_t>(car)];
  return sign > 0 ? lo >= a : hi <= a;
}

CarMask Rules::Blockers(const State& state, int car, int sign) const {
  CarMask mask = 0;
  for (int j = 0; j < carCount(); ++j)
    if (StandsAhead(state, car, sign, j)) mask |= CarMask{1} << j;
  return mask;
}

// Gives the same masks as Blockers, but looks at each pair once for both directions.
void Rules::AllBlockers(const State& state, BlockerRows& rows) const {
  const int n = carCount();
  rows.assign(static_cast<std::size_t>(n), {0, 0});
  for (int i = 0; i < n; ++i) {
    const int a = state[static_cast<std::size_t>(i)];
    if (a == kGone) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i || state[static_cast<std::size_t>(j)] == kGone) continue;
      int lo = 0, hi = 0;
      if (!Crosses(state, i, j, lo, hi)) continue;
      if (lo >= a) rows[static_cast<std::size_t>(i)][1] |= CarMask{1} << j;
      if (hi <= a) rows[static_cast<std::size_t>(i)][0] |= CarMask{1} << j;
    }
  }
}

// The rows must be right for the state before the change; only then is replacing one row and one
// bit per other row enough.
void Rules::UpdateBlockers(const State& state, int moved, BlockerRows& rows) const {
  const int n = carCount();
  const CarMask bit = CarMask{1} << moved;
  for (int i = 0; i < n; ++i) {
    auto& row = rows[static_cast<std::size_t>(i)];
    if (i == moved) {
      row = {Blockers(state, i, -1), Blockers(state, i, 1)};
      // Blockers does not check whether its own car has left, so the row it gave is discarded
      // here.
      if (state[static_cast<std::size_t>(i)] == kGone) row = {0, 0};
      continue;
    }
    // Cleared first because the car may have left these lines; for a car that is gone, StandsAhead
    // is false and the bit stays 0.
    row[0] &= ~bit;
    row[1] &= ~bit;
    if (state[static_cast<std::size_t>(i)] == kGone) continue;
    if (StandsAhead(state, i, -1, moved)) row[0] |= bit;
    if (StandsAhead(state, i, 1, moved)) row[1] |= bit;
  }
}

// Needs a car still on the lot and a sign of 1 or -1.
SlideResult Rules::Slide(const State& state, int car, int sign) const {
  const CarSpec& spec = board_.cars[static_cast<std::size_t>(car)];
  const CarTable& table = tables_[static_cast<std::size_t>(car)];
  const int a = state[static_cast<std::size_t>(car)];
  const int side = Side(sign);
  const int edge = spec.horizontal ? (sign > 0 ? board_.maxX : board_.minX) : (sign > 0 ? board_.maxZ : board_.minZ);

  // Each ray: distance to its first hit and whether that hit is the road.
  int distance[3];
  bool road[3];
  for (int k = 0; k < 3; ++k) {
    distance[k] = sign > 0 ? edge - a : a - edge;
    road[k] = true;
  }
  for (int k = 0; k < 3; ++k)
    if (table.lineWallSet[side][k]) {
      distance[k] = sign > 0 ? table.lineWall[side][k] - a : a - table.lineWall[side][k];
      road[k] = false;
    }
  for (int j = 0; j < carCount(); ++j) {
    if (j == car || state[static_cast<std::size_t>(j)] == kGone) continue;
    int lo = 0, hi = 0;
    const std::uint8_t lines = Crossing(state, car, j, lo, hi);
    if (lines == 0) continue;
    const bool ahead = sign > 0 ? lo >= a : hi <= a;
    if (!ahead) continue;
    const int d = sign > 0 ? lo - a : a - hi;
    for (int k = 0; k < 3; ++k)
      if ((lines >> k & 1) && d < distance[k]) {
        distance[k] = d;
        road[k] = false;
      }
  }

  // Every ray hits within its reach: no lot side is longer than it.
  std::array<WayRay, 3> rays;
  for (std::size_t k = 0; k < 3; ++k) rays[k] = {true, road[k], static_cast<float>(distance[k])};
  const WayStop stop = PickWayStop(rays, kWayCheck);
  if (stop.ray < 0) throw std::logic_error("a ray of the way check hit nothing");
  const int best = distance[stop.ray];

  SlideResult result;
  // Rays start at the centre, so half the length comes off: a hit 40 away and a half of 10 leave
  // 30 to travel.
  result.travel = best - spec.half;
  if (stop.road) {
    result.outcome = Outcome::Road;
    return result;
  }
  // A gap smaller than kBumpRest puts the rest behind the starting point, which is why the checks
  // below look both ways.
  const int rest = a + sign * (best - spec.half - kBumpRest);
  // Returns the default Still and leaves along at 0, so along is no position to use for that
  // outcome.
  if (rest == a) return result;
  result.along = static_cast<std::int16_t>(rest);
  // Set ahead of the checks, so each early return below reports Illegal; only passing them all
  // turns it into Rest.
  result.outcome = Outcome::Illegal;
  if (rest < table.restLo || rest > table.restHi) return result;
  for (const auto& [lo, hi] : table.walkway)
    if (lo < rest && rest < hi) return result;
  const Box box = board_.CarBox(car, rest);
  // Tests every remaining car, not just those ahead, as the set-back may push the car into one
  // behind it.
  for (int j = 0; j < carCount(); ++j) {
    if (j == car || state[static_cast<std::size_t>(j)] == kGone) continue;
    if (box.Overlaps(board_.CarBox(j, state[static_cast<std::size_t>(j)]))) return result;
  }
  result.outcome = Outcome::Rest;
  return result;
}

// Works on its own copy of the state. A swipe across the axis or of a car that has left reports
// Still, and an Illegal rest is reported but not written.
State Apply(const Rules& rules, State state, int car, SwipeDirection swipe, Outcome* outcome) {
  Outcome result = Outcome::Still;
  const int sign = SignOf(rules.board().cars[static_cast<std::size_t>(car)].horizontal, swipe);
  if (sign != 0 && state[static_cast<std::size_t>(car)] != kGone) {
    const SlideResult slide = rules.Slide(state, car, sign);
    result = slide.outcome;
    if (slide.outcome == Outcome::Road) state[static_cast<std::size_t>(car)] = kGone;
    if (slide.outcome == Outcome::Rest) state[static_cast<std::size_t>(car)] = slide.along;
  }
  if (outcome) *outcome = result;
  return state;
}

}  // namespace levelgen
