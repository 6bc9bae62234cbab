#include "tools/levelgen/curve.h"

#include <algorithm>
#include <cmath>

#include "game/level/level_selection.h"
#include "tools/levelgen/layout.h"

namespace levelgen {
namespace {
struct Knot {
  int index;
  double strength;
};
// The rise of the levels, between these points in straight lines.
constexpr Knot kRise[] = {{1, 0.0}, {10, 0.06}, {30, 0.15}, {60, 0.26}, {120, 0.42},
                          {200, 0.56}, {350, 0.76}, {574, 1.0}};

int Round(double value) { return static_cast<int>(std::lround(value)); }
}  // namespace

double LevelStrength(int index) {
  double base = kRise[0].strength;
  for (std::size_t k = 1; k < std::size(kRise); ++k) {
    if (index <= kRise[k].index) {
      const Knot a = kRise[k - 1], b = kRise[k];
      base = a.strength + (b.strength - a.strength) * (index - a.index) / (b.index - a.index);
      break;
    }
    base = kRise[k].strength;
  }
  // Every tenth level is a peak and the one after it a breather.
  if (index >= 10 && index % 10 == 9) base += 0.05;
  if (index >= 10 && index % 10 == 0) base -= 0.04;
  return std::clamp(base, 0.0, 1.0);
}

int BossFirstLevel(int index) {
  const int boss = index < 2 ? index + kTotalBossChallenges : index;
  return 4 * (boss - 1);
}

double BossStrength(int index) {
  const int level = ChooseLevelRecord(BossFirstLevel(index), kTotalLevels).index;
  return std::min(1.0, LevelStrength(std::max(level, 1)) + kBossStep);
}

Difficulty TargetFor(double s, int variant) {
  Difficulty d;
  d.sx = 6 + Round(9 * std::sqrt(s));
  d.sz = d.sx + 2 + Round(3 * s);
  d.wallPercent = s < 0.05 ? 0 : std::min(50, Round(10 + 40 * s));
  d.obstacles = s < 0.12 ? 0 : Round(1 + 3 * s);
  // A ring of cars that hold each other up takes some 11 by 8 cells; a walkway two rows or
  // columns. Records with a second walkway or a second ring alternate.
  if (s >= 0.8) {
    d.walkways = variant % 4 == 0 ? 2 : variant % 2 == 1 ? 1 : 0;
    d.minBumps = d.walkways == 2 ? 1 : 2;
    d.maxBumps = 3;
  } else if (s >= 0.55) {
    d.walkways = variant % 2;
    d.minBumps = d.walkways == 1 ? 1 : 2;
    d.maxBumps = 2;
  } else if (s >= 0.3) {
    d.walkways = variant % 3 == 0 ? 1 : 0;
    d.minBumps = 1;
    d.maxBumps = 2;
  } else if (s >= 0.15) {
    d.minBumps = d.maxBumps = variant % 3 == 0 ? 1 : 0;
  }
  // Cars fill a share of the cells left free by walls, obstacles and walkways.
  const int border = 2 * (d.sx + d.sz) - 4;
  const int free = d.sx * d.sz - border * d.wallPercent / 100 - d.obstacles - 2 * d.walkways * d.sx;
  const double density = 0.45 + 0.27 * s;
  d.cars = std::max(3, Round(free * density / 6.8));
  d.minCars = std::max(3, Round(0.75 * d.cars));
  d.minDepth = 2 + Round(9 * s);
  d.maxFreeAtStart = s < 0.03 ? 99 : std::max(2, Round(4.5 - 2.5 * s));
  d.longCarPercent = 10 + Round(30 * s);
  d.verticalPercent = 50;
  return d;
}

LevelData TutorialRecord() {
  // A 6 by 8 lot: cars "1" and "0" side by side across the middle, "1" with its way open to
  // the left and "0" to the right, and "2" standing above them, held up by both.
  Layout lot(6, 8);
  lot.AddCar({true, 3, 2, 3});   // "0": Right
  lot.AddCar({true, 0, 2, 3});   // "1": Left
  lot.AddCar({false, 2, 4, 3});  // "2": Down, once "0" and "1" have gone
  return lot.ToRecord("Level0", {0, 1, 2}, 3);
}

}  // namespace levelgen
