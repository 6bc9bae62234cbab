#pragma once
// Builds level records for a target difficulty, from a fixed seed.
//
// A lot starts with its walkways; when the target asks for cars that must be slid aside, rings
// of four cars that hold each other up (each with room for one of them to slide inwards) are
// laid and proven first and kept from then on. Border walls and inner obstacles follow, leaving
// every car a way out at one end at least, then a sparse fill of random cars. From there a
// climb adds, removes and moves single cars; every layout is proven by the solver (layouts it
// cannot prove within its limit are dropped) and measured, and a change is kept when it comes
// no farther from the target. The nearest layout found is the record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/level/level_data.h"
#include "tools/levelgen/board.h"
#include "tools/levelgen/solver.h"

namespace levelgen {

// What one record should be like.
struct Difficulty {
  int sx = 6, sz = 8;          // lot in cells
  int cars = 4;                // cars to place
  int minCars = 3;             // fewer placed is a failed layout
  int wallPercent = 0;         // share of border cells that are walls
  int obstacles = 0;           // inner obstacle cells
  int walkways = 0;            // walking paths across the lot
  int minBumps = 0, maxBumps = 0;  // swipes beyond one per car in the least solution
  int minDepth = 1;            // cars that must go one after another
  int maxFreeAtStart = 99;     // cars that can leave at once at the start
  int longCarPercent = 20;     // share of 4- and 5-cell cars
  int verticalPercent = 50;
};

// What a proven record is like.
struct Metrics {
  int cars = 0;
  int minMoves = 0;
  int bumps = 0;
  int depth = 0;
  int freeAtStart = 0;
  int walls = 0, obstacles = 0, walkways = 0;
  double seconds = 0;          // a swift player's time for the least solution
  std::size_t searched = 0;    // states the solver kept
};

// Depth: the longest chain of swipes in the solution where each waits for the one before
// (it moved a car off the lines of the next, or moved the same car). Seconds: 1 for the first
// tick of a countdown, then per swipe 0.6 s to swipe, the slide at the way check's slide speed,
// and 0.3 s more for a bump.
Metrics Measure(const Board& board, const Solution& solution);

// How far a record is from the target; 0 when it meets it.
int Distance(const Difficulty& target, const Metrics& metrics);

struct Generated {
  LevelData record;
  Metrics metrics;
  Solution solution;
  int attempts = 0;
};

struct GeneratorOptions {
  int restarts = 4;          // fresh lots tried
  int climbSteps = 250;      // changes tried on each
  int maxAttempts = 1200;    // layouts proven in all
  SolverLimits solverLimits{.maxStored = 8'000};
};

// The lot drawn in text, top row first: '.' free, '#' wall or obstacle, '=' walkway, and a
// letter per car (a for car 0).
std::string Picture(const LevelData& record);

// Empty when no layout tried could be proven.
std::optional<Generated> Generate(const Difficulty& target, const std::string& name, std::uint64_t seed,
                                  const GeneratorOptions& options = {});

}  // namespace levelgen
