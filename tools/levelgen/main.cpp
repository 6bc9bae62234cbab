// ringroad_levelgen: writes the shipped level and boss-challenge records, each proven by the
// solver, or checks a folder of records.
//
//   ringroad_levelgen --out assets/Data --seed 20261226
//   ringroad_levelgen --check assets/Data
//   ringroad_levelgen --show assets/Data/LevelData/Level42.json
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "game/level/level_selection.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/record_io.h"
#include "tools/levelgen/solver.h"

namespace {
using namespace levelgen;
namespace fs = std::filesystem;

// One record to make. The type and index together pick its seed, its name and its file, so no two
// jobs of a run share any of these.
struct Job {
  CurrentChallengeType type;
  int index;
};

// What a worker leaves behind for one job. While ok is false the text stays empty and the metrics
// hold their defaults, so readers test ok first. The text is the finished file content, which lets
// the writing wait until every thread is done.
struct Made {
  bool ok = false;
  std::string text;
  Metrics metrics;
  Difficulty target;
  int attempts = 0;
};

std::string NameOf(const Job& job) {
  return (job.type == CurrentChallengeType::Level ? "Level" : "BossChallenge") + std::to_string(job.index);
}

// The folder comes from the type and the file from the name: level 42 under assets/Data becomes
// assets/Data/LevelData/Level42.json.
fs::path FileOf(const fs::path& out, const Job& job) {
  const std::string kind = ChallengeTypeName(job.type);
  return out / (kind + "Data") / (NameOf(job) + ".json");
}

// Gives each record its own seed, whatever thread makes it. Bosses are shifted by 2^32, far beyond
// any index, so a boss never shares a seed with a level: for seed 1, level 5 gets 1000008 and boss
// 5 gets 4295967304. Overflow of a large seed wraps, which is well defined for unsigned numbers.
std::uint64_t SeedOf(std::uint64_t seed, const Job& job) {
  return seed * 1000003ull + (job.type == CurrentChallengeType::Level ? 0ull : 1ull << 32) +
         static_cast<std::uint64_t>(job.index);
}

// Runs on the worker threads, so it works only on its arguments and locals and hands everything
// back in the result.
Made MakeRecord(const Job& job, std::uint64_t seed) {
  Made made;
  // The tutorial has a fixed layout and no strength, so it bypasses the curve and the generator.
  // It is still solved, because its move count and metrics come from the solution; target and
  // attempts keep their defaults.
  if (job.type == CurrentChallengeType::Level && job.index == 0) {
    LevelData record = TutorialRecord();
    const std::optional<Board> board = BoardFromRecord(record);
    const Solution solution = Solve(*board);
    made.ok = solution.status == Solution::Status::Solved;
    made.metrics = Measure(*board, solution);
    // Must come before the text is made, or the file would lack the least move count that the
    // check mode compares.
    record.ChallengeTimeMultiplier = solution.minMoves;
    made.text = CompactRecordText(record);
    return made;
  }
  const double strength =
      job.type == CurrentChallengeType::Level ? LevelStrength(job.index) : BossStrength(job.index);
  made.target = TargetFor(strength, job.index);
  // This is the library's Generate, chosen by its Difficulty argument, not the function of the
  // same name below that writes the whole set. It runs with the default options.
  std::optional<Generated> generated = Generate(made.target, NameOf(job), SeedOf(seed, job));
  if (!generated) return made;
  made.ok = true;
  made.metrics = generated->metrics;
  made.attempts = generated->attempts;
  made.text = CompactRecordText(generated->record);
  return made;
}

// Averages over ranges of records, for the people who tune the curve.
void PrintSummary(const std::vector<Job>& jobs, const std::vector<Made>& made) {
  struct Range {
    CurrentChallengeType type;
    int from, to;
  };
  // The rows cover every level and boss index exactly once, so new totals in curve.h need new
  // bounds here. Bosses 0 and 1 stand last because they are played after all the others.
  const Range ranges[] = {{CurrentChallengeType::Level, 0, 0},      {CurrentChallengeType::Level, 1, 9},
                          {CurrentChallengeType::Level, 10, 29},    {CurrentChallengeType::Level, 30, 59},
                          {CurrentChallengeType::Level, 60, 119},   {CurrentChallengeType::Level, 120, 199},
                          {CurrentChallengeType::Level, 200, 349},  {CurrentChallengeType::Level, 350, 574},
                          {CurrentChallengeType::BossChallenge, 2, 15}, {CurrentChallengeType::BossChallenge, 16, 50},
                          {CurrentChallengeType::BossChallenge, 51, 143}, {CurrentChallengeType::BossChallenge, 144, 529},
                          {CurrentChallengeType::BossChallenge, 0, 1}};
  std::printf("%-22s %5s %6s %6s %6s %6s %6s %6s %6s %6s\n", "records", "lot", "cars", "moves", "bumps", "depth",
              "free", "walls", "obst", "walks");
  for (const Range& range : ranges) {
    double n = 0, cars = 0, moves = 0, bumps = 0, depth = 0, freeCars = 0, walls = 0, obstacles = 0, walks = 0, sx = 0,
           sz = 0;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
      // Relies on jobs and made running in parallel, with entry k of one belonging to entry k of
      // the other. Failed records stay out of the averages.
      if (jobs[k].type != range.type || jobs[k].index < range.from || jobs[k].index > range.to || !made[k].ok) continue;
      const Metrics& m = made[k].metrics;
      n += 1;
      cars += m.cars;
      moves += m.minMoves;
      bumps += m.bumps;
      depth += m.depth;
      freeCars += m.freeAtStart;
      walls += m.walls;
      obstacles += m.obstacles;
      walks += m.walkways;
      // The metrics carry no lot size, so it is read back from the finished text.
      const std::optional<LevelData> record = ParseLevelData(made[k].text);
      if (record && record->PlaneScale) {
        sx += record->PlaneScale->x;
        sz += record->PlaneScale->z;
      }
    }
    // A range in which no record succeeded gets no row, which also avoids dividing by zero.
    if (n == 0) continue;
    const std::string label = std::string(range.type == CurrentChallengeType::Level ? "Level " : "Boss ") +
                              std::to_string(range.from) + "-" + std::to_string(range.to);
    const std::string lot = std::to_string(static_cast<int>(std::lround(sx / n))) + "x" +
                            std::to_string(static_cast<int>(std::lround(sz / n)));
    std::printf("%-22s %5s %6.1f %6.1f %6.2f %6.1f %6.1f %6.1f %6.1f %6.2f\n", label.c_str(), lot.c_str(), cars / n,
                moves / n, bumps / n, depth / n, freeCars / n, walls / n, obstacles / n, walks / n);
  }
}

int Generate(const fs::path& out, std::uint64_t seed, int jobsWanted, bool quiet) {
  std::vector<Job> jobs;
  for (int i = 0; i < kTotalLevels; ++i) jobs.push_back({CurrentChallengeType::Level, i});
  for (int i = 0; i < kTotalBossChallenges; ++i) jobs.push_back({CurrentChallengeType::BossChallenge, i});
  // The larger lots first, so that the threads finish together.
  std::vector<std::size_t> order(jobs.size());
  // Walks the list backwards: of 1105 jobs, entry 1104 (boss 529) is claimed first and entry 0
  // (the tutorial) last.
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = order.size() - 1 - k;

  // Sized before the threads start and never resized. Each slot is written by the one thread that
  // claimed it and read only after the joins, so it needs no lock.
  std::vector<Made> made(jobs.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> done{0};
  std::mutex printing;
  const auto started = std::chrono::steady_clock::now();
  auto work = [&] {
    // fetch_add hands each position to a single thread; a thread stops at the first position past
    // the end.
    for (std::size_t k; (k = next.fetch_add(1)) < order.size();) {
      const std::size_t at = order[k];
      made[at] = MakeRecord(jobs[at], seed);
      // The increment gives each finished record a different number, so each multiple of 50 is
      // reported once, whichever thread reaches it.
      const int finished = ++done;
      if (!quiet && finished % 50 == 0) {
        std::lock_guard lock(printing);
        std::fprintf(stderr, "%d of %zu records made\n", finished, jobs.size());
      }
    }
  };
  std::vector<std::thread> threads;
  // Zero or a negative count still starts one thread.
  for (int t = 0; t < std::max(1, jobsWanted); ++t) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();

  int failed = 0;
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    // A missing layout is only counted and the remaining records are still written, while a failed
    // write ends the run at once and leaves the earlier files in place. Both give exit code 1.
    if (!made[k].ok) {
      std::fprintf(stderr, "No provable layout for %s\n", NameOf(jobs[k]).c_str());
      ++failed;
      continue;
    }
    if (!WriteTextFile(FileOf(out, jobs[k]), made[k].text)) {
      std::fprintf(stderr, "Cannot write %s\n", FileOf(out, jobs[k]).string().c_str());
      return 1;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!quiet) PrintSummary(jobs, made);
  std::printf("%zu records written to %s in %.1f s\n", jobs.size() - static_cast<std::size_t>(failed),
              out.string().c_str(), seconds);
  return failed == 0 ? 0 : 1;
}

std::optional<LevelData> ReadRecord(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseLevelData(text.str(), &error);
}

// The board of the record in file; prints "file: error" and gives none when either cannot be had.
std::optional<Board> ReadBoard(const fs::path& file, std::optional<LevelData>& record) {
  // Shared by both stages: it holds the parser's message or, when parsing succeeded, the board
  // builder's. A returned board implies that record is filled, so callers may dereference it.
  std::string error;
  record = ReadRecord(file, error);
  std::optional<Board> board;
  if (record) board = BoardFromRecord(*record, &error);
  if (!board) std::printf("%s: %s\n", file.string().c_str(), error.c_str());
  return board;
}

int Check(const fs::path& folder) {
  int problems = 0, records = 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting makes the report the same on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    ++records;
    std::optional<LevelData> record;
    const std::optional<Board> board = ReadBoard(file, record);
    if (!board) {
      ++problems;
      continue;
    }
    // Counts problems, not files: a record with two start problems and a wrong move count adds
    // three.
    for (const std::string& problem : StartProblems(*board)) {
      std::printf("%s: %s\n", file.string().c_str(), problem.c_str());
      ++problems;
    }
    const Solution solution = Solve(*board);
    if (solution.status != Solution::Status::Solved) {
      std::printf("%s: cannot be cleared\n", file.string().c_str());
      ++problems;
    } else if (solution.minMoves != record->ChallengeTimeMultiplier) {
      std::printf("%s: least moves %d, ChallengeTimeMultiplier %d\n", file.string().c_str(), solution.minMoves,
                  record->ChallengeTimeMultiplier);
      ++problems;
    }
  }
  std::printf("%d records checked, %d problems\n", records, problems);
  return problems == 0 ? 0 : 1;
}

int Show(const fs::path& file) {
  std::optional<LevelData> record;
  const std::optional<Board> board = ReadBoard(file, record);
  if (!board) return 1;
  // Drawn before solving, so a record that cannot be cleared still shows its lot.
  std::printf("%s", Picture(*record).c_str());
  const Solution solution = Solve(*board);
  if (solution.status != Solution::Status::Solved) {
    std::printf("cannot be cleared\n");
    return 1;
  }
  const Metrics metrics = Measure(*board, solution);
  std::printf("cars %d, least moves %d (bumps %d), depth %d, free at start %d, %zu states\n", metrics.cars,
              metrics.minMoves, metrics.bumps, metrics.depth, metrics.freeAtStart, solution.stored);
  for (const SolverMove& move : solution.moves) {
    // Indexed by the numeric value of the swipe, so the order must follow that enum. The car
    // number printed beside it matches the letters of the picture: car 2 is drawn as c.
    static const char* const names[] = {"None", "Left", "Right", "Up", "Down"};
    std::printf("%d %s\n", move.car, names[static_cast<int>(move.swipe)]);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes and checks the level records of the game"};
  std::string out, check, show;
  std::uint64_t seed = 20261226;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool quiet = false;
  app.add_option("--out", out, "Folder that receives LevelData/ and BossChallengeData/ (assets/Data)");
  app.add_option("--seed", seed, "Seed of the whole set")->capture_default_str();
  app.add_option("--jobs", jobs, "Threads; the records do not depend on it")->capture_default_str();
  app.add_option("--check", check, "Prove every record under this folder and compare its moves");
  app.add_option("--show", show, "Draw one record and print a least solution");
  app.add_flag("--quiet", quiet, "Print only the result");
  CLI11_PARSE(app, argc, argv);
  // When several modes are given, show wins over check and check over out. With none, the help
  // goes to stderr and the exit code is 2, apart from the 1 of a failed run.
  if (!show.empty()) return Show(show);
  if (!check.empty()) return Check(check);
  if (out.empty()) {
    std::fprintf(stderr, "%s", app.help().c_str());
    return 2;
  }
  return Generate(out, seed, jobs, quiet);
}
