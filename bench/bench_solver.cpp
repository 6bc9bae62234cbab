// The level solver over the shipped records: all 1,105 proven one after the other on one core
// (the goal is under 10 s), and the levels and boss challenges apart.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "game/level/level_selection.h"
#include "tools/levelgen/board.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/solver.h"

namespace {
// Keeps the record's kind beside its board, so that one loaded list can serve all three arguments.
struct Loaded {
  CurrentChallengeType type;
  levelgen::Board board;
};

const std::vector<Loaded>& Boards() {
  // Filled on the first call and shared by the later runs, so reading and mapping the records
  // stays out of the timed loop.
  static const std::vector<Loaded> boards = [] {
    engine::Log::SetEcho(false);
    const engine::ResourceFolder folder(RINGROAD_ASSETS_DIR);
    std::vector<Loaded> all;
    // A record that fails to load or to map to a board is left out silently; only the size of the
    // list shows it.
    for (const auto& [type, total] : {std::pair{CurrentChallengeType::Level, levelgen::kTotalLevels},
                                      std::pair{CurrentChallengeType::BossChallenge, levelgen::kTotalBossChallenges}})
      for (int i = 0; i < total; ++i)
        if (std::optional<LevelData> record = LoadLevelData(folder, RecordPath(type, i)))
          if (std::optional<levelgen::Board> board = levelgen::BoardFromRecord(*record))
            all.push_back({type, std::move(*board)});
    return all;
  }();
  return boards;
}

// range(0): 0 every record, 1 the levels, 2 the boss challenges.
void BM_SolveShippedRecords(benchmark::State& state) {
  const auto& boards = Boards();
  // One left-out record is enough to make the list too short, so a partial set is never timed as
  // if it were whole.
  if (boards.size() != static_cast<std::size_t>(levelgen::kTotalLevels + levelgen::kTotalBossChallenges)) {
    state.SkipWithError("the shipped records are missing; build the assets");
    return;
  }
  std::size_t records = 0, states = 0;
  int unsolved = 0;
  for (auto _ : state) {
    // Reset for each pass, so the counters describe one pass however many iterations are run.
    records = states = 0;
    unsolved = 0;
    for (const Loaded& loaded : boards) {
      // With argument 0 neither test matches and no board is skipped.
      if (state.range(0) == 1 && loaded.type != CurrentChallengeType::Level) continue;
      if (state.range(0) == 2 && loaded.type != CurrentChallengeType::BossChallenge) continue;
      const levelgen::Solution solution = levelgen::Solve(loaded.board);
      benchmark::DoNotOptimize(solution.minMoves);
      // Adds 1 for any status but Solved; the pass goes on, and its time includes the failed
      // search.
      unsolved += solution.status != levelgen::Solution::Status::Solved;
      states += solution.stored;
      ++records;
    }
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["states"] = static_cast<double>(states);
  state.counters["unsolved"] = unsolved;
}
BENCHMARK(BM_SolveShippedRecords)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
