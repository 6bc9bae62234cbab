// Headless play of the first 50 levels through an input script, as game time over wall time.
//
// A dry run writes the script: the game in process on the simulated clock, watched each frame
// and played only through the script player (one gesture at a time, loaded as --input loads a
// file): "tap Play" on the home screen, the solver's swipes in its order - each once the lot
// has been still for a while -, "tap Next" on the victory popup, and "key back" on the boss
// offer (it returns home; then "tap Play" again). Every gesture is written down at the game
// time it was fed. The timed runs then play that one script from the start, without looking:
// in process (the executable's frame loop: feed, then frame) and as the ringroad executable
// itself with --headless --input. Both count the "won:" log lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted_input.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/level/level_selection.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "play_session.h"
#include "tools/levelgen/curve.h"

namespace {
using Clock = std::chrono::steady_clock;
using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;

constexpr int kLevels = 50;
constexpr double kTapSlack = 0.5;    // game seconds a button has been up before it is tapped
constexpr double kSwipeSlack = 0.3;  // game seconds the lot has been still before a swipe
constexpr double kDryRunLimit = 3600;
constexpr double kStuckSeconds = 60;  // game seconds without a gesture that end the dry run
constexpr double kAfterLastWin = 1;  // game seconds the timed runs go on after the last win

std::filesystem::path ScratchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "ringroad_bench_levels";
  std::filesystem::create_directories(dir);
  return dir;
}

bool Active(engine::World& world, const char* name) {
  const auto object = world.Find(name);
  return object && object->activeInHierarchy();
}
bool OverlayOn() {
  return GameManager::Instance && GameManager::Instance->loadingPanel &&
         GameManager::Instance->loadingPanel->activeSelf();
}
std::optional<Popup> TopPopup() {
  if (!GeneralDataManager::Instance || GeneralDataManager::Instance->currentOpenedPopupList.empty()) return {};
  return GeneralDataManager::Instance->currentOpenedPopupList.back();
}
// No car slides or shakes in the lot and none waits at the gate.
bool LotQuiet() {
  const auto builder = LevelGenerator::Instance();
  if (!builder) return false;
  for (const auto& car : builder->vehicleControllers) {
    if (!car) continue;
    if (car->Is_Moving_In_Field()) return false;
    if (car->Get_Current_CarState() == VehicleController::CarState::OnPath && !car->CanMove()) return false;
  }
  return true;
}
int WonLines() {
  int won = 0;
  for (const auto& entry : engine::Log::Entries())
    if (entry.text.starts_with("[GamePlayManager] Level ") && entry.text.find(" won: ") != std::string::npos) ++won;
  return won;
}

struct Script {
  std::string error;  // empty when the dry run won every level
  std::filesystem::path path;
  std::vector<std::string> lines;
  double lastWin = 0;  // game seconds
  int swipes = 0;
};

// The dry run: watches the game and plays it one gesture at a time (see the top of the file).
class ScriptWriter {
 public:
  Script Write() {
    Script script;
    script.path = ScratchDir() / "levels_1_50.txt";
    auto world = play_bench::NewGameWorld();
    world_ = world.get();
    world->LoadSceneNow("Loading");
    int wins = 0;
    bool victoryShown = false;
    while (wins < kLevels) {
      const double now = world->time();
      if (now > kDryRunLimit) {
        script.error = "the dry run won " + std::to_string(wins) + " levels in " + std::to_string(kDryRunLimit) + " s";
        break;
      }
      if (now - lastGesture_ > kStuckSeconds) {
        script.error = "the dry run is stuck after " + std::to_string(wins) + " wins; the last gesture was \"" +
                       (script.lines.empty() ? std::string() : script.lines.back()) + "\"";
        break;
      }
      if (player_ && !player_->done()) {
        player_->Feed(now);
      } else {
        if (player_ && player_->failures() > 0) {
          script.error = "a gesture found no target: " + script.lines.back();
          break;
        }
        player_.reset();
        if (auto gesture = Next(now, script)) Feed(now, *gesture, script);
      }
      world->Frame();
      const bool victory = TopPopup() == Popup::LevelCompleteCoinReward;
      if (victory && !victoryShown) {
        ++wins;
        script.lastWin = world->time();
      }
      victoryShown = victory;
    }
    if (script.error.empty() && WonLines() != kLevels) script.error = "the dry run's log has not 50 wins";
    std::ofstream file(script.path);
    file << "# The first " << kLevels << " levels, written by a dry run of bench_levels\n";
    for (const auto& line : script.lines) file << line << "\n";
    player_.reset();
    world.reset();
    engine::Prefs::Install(nullptr);
    return script;
  }

 private:
  // The gesture for what the game shows now, once it has shown it for the slack.
  std::optional<std::string> Next(double now, Script& script) {
    std::string want;
    double slack = kTapSlack;
    const auto top = TopPopup();
    if (OverlayOn()) {
      want.clear();
    } else if (top == Popup::LevelCompleteCoinReward) {
      if (Active(*world_, "Next")) want = "tap Next";
    } else if (top == Popup::BossChallengeStart || top == Popup::QuizesPopUp || top == Popup::TalkPopUp) {
      // Back closes the dialogue, and goes home from the quiz and the boss offer: no answer
      // that depends on the quiz's random boxes goes into the script.
      want = "key back";
    } else if (top) {
      want.clear();  // nothing else is expected; the run ends at its time limit
    } else if (GeneralDataManager::CurrentScreen == Screen::Home) {
      if (Active(*world_, "Play")) want = "tap Play";
    } else if (GeneralDataManager::CurrentScreen == Screen::GamePlay && InPlay()) {
      want = NextSwipe();
      slack = kSwipeSlack;
    }
    if (want != wanted_) {
      wanted_ = want;
      since_ = now;
    }
    if (want.empty() || now - since_ < slack) return std::nullopt;
    wanted_.clear();
    if (want.starts_with("swipe")) {
      ++next_;
      ++script.swipes;
    }
    return want;
  }

  bool InPlay() {
    const auto builder = LevelGenerator::Instance();
    if (!builder || !builder->IsBuilt() || !GameManager::Instance->isGameStart || !GamePlayController::Exists())
      return false;
    const int level = CommonGameData::LevelNumber();
    // A new build (the same level again after a trip home too) starts from the first swipe.
    if (level != level_ || !builder_ || !(builder_ == builder)) {
      level_ = level;
      builder_ = builder;
      next_ = 0;
      const RecordChoice choice = ChooseLevelRecord(level, levelgen::kTotalLevels);
      const auto record =
          LoadLevelData(engine::ResourceFolder::Of(*world_), RecordPath(CurrentChallengeType::Level, choice.index));
      moves_ = record ? play_bench::SolverMoves(*record).value_or(std::vector<levelgen::SolverMove>{})
                      : std::vector<levelgen::SolverMove>{};
      // The first level's tutorial takes its own three swipes, in its order.
      if (level == 0)
        moves_ = {{0, SwipeDirection::Right}, {1, SwipeDirection::Left}, {2, SwipeDirection::Down}};
    }
    return true;
  }

  std::string NextSwipe() const {
    if (next_ >= moves_.size() || !LotQuiet()) return {};
    const levelgen::SolverMove& move = moves_[next_];
    return "swipe car " + std::to_string(move.car) + " " + SwipeName(move.swipe);
  }

  // Plays one gesture now through a one-line script, as --input loads it, and writes it down.
  void Feed(double now, const std::string& gesture, Script& script) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", std::floor(now * 1000) / 1000);  // never later than now
    script.lines.push_back(std::string(time) + " " + gesture);
    const auto one = ScratchDir() / "gesture.txt";
    std::ofstream(one) << script.lines.back() << "\n";
    player_ = LoadScriptedInput(one.string(), *world_);
    lastGesture_ = now;
    if (player_) player_->Feed(now);
  }

  engine::World* world_ = nullptr;
  std::unique_ptr<engine::InputScriptPlayer> player_;
  std::string wanted_;
  double since_ = 0;
  double lastGesture_ = 0;
  int level_ = -1;
  engine::Ref<LevelGenerator> builder_;
  std::vector<levelgen::SolverMove> moves_;
  std::size_t next_ = 0;
};

const Script& WrittenScript() {
  static const Script script = ScriptWriter().Write();
  return script;
}

void SetCounters(benchmark::State& state, double game, double wall, int won, const Script& script) {
  state.counters["game_s"] = game;
  state.counters["wall_s"] = wall;
  state.counters["game_per_wall"] = game / wall;
  state.counters["won"] = won;
  state.counters["of"] = kLevels;
  state.counters["script_lines"] = static_cast<double>(script.lines.size());
  state.counters["swipes"] = script.swipes;
  state.SetLabel(script.path.string());
}

// The executable's frame loop in process: the script fed before each frame, no renderer.
void BM_First50LevelsInProcess(benchmark::State& state) {
  const Script& script = WrittenScript();
  if (!script.error.empty()) {
    state.SkipWithError(script.error.c_str());
    return;
  }
  double game = 0, wall = 0;
  int won = 0;
  for (auto _ : state) {
    auto world = play_bench::NewGameWorld();
    auto player = LoadScriptedInput(script.path.string(), *world);
    if (!player) {
      state.SkipWithError("the script was refused");
      return;
    }
    const double end = script.lastWin + kAfterLastWin;
    const auto start = Clock::now();
    world->LoadSceneNow("Loading");
    while (world->time() < end - 1e-9) {
      player->Feed(world->time());
      world->Frame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    game = world->time();
    wall = seconds;
    won = WonLines();
    if (player->failures() > 0) state.counters["gestures_without_target"] = player->failures();
    player.reset();
    world.reset();
    engine::Prefs::Install(nullptr);
  }
  SetCounters(state, game, wall, won, script);
}
BENCHMARK(BM_First50LevelsInProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The ringroad executable with --headless --input: process start, log lines on stderr and all.
void BM_First50LevelsExecutable(benchmark::State& state) {
  const Script& script = WrittenScript();
  if (!script.error.empty()) {
    state.SkipWithError(script.error.c_str());
    return;
  }
  const auto prefs = ScratchDir() / "prefs.sqlite3";
  char seconds_arg[32];
  std::snprintf(seconds_arg, sizeof seconds_arg, "%.3f", script.lastWin + kAfterLastWin);
  const std::string command = std::string(RINGROAD_BINARY) + " --headless --seconds " + seconds_arg + " --prefs " +
                              prefs.string() + " --input " + script.path.string() + " 2>&1";
  double game = 0, wall = 0;
  int won = 0;
  for (auto _ : state) {
    std::filesystem::remove(prefs);
    const auto start = Clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      state.SkipWithError("the executable did not start");
      return;
    }
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    wall = seconds;
    won = 0;
    for (std::size_t at = 0; (at = output.find("[GamePlayManager] Level ", at)) != std::string::npos; ++at) {
      const std::size_t eol = output.find('\n', at);
      if (output.substr(at, eol - at).find(" won: ") != std::string::npos) ++won;
    }
    const std::string stopped = " stopped after ";
    if (const auto at = output.rfind(stopped); at != std::string::npos)
      game = std::strtod(output.c_str() + at + stopped.size(), nullptr);
    if (status != 0) state.counters["exit_status"] = status;
  }
  SetCounters(state, game, wall, won, script);
}
BENCHMARK(BM_First50LevelsExecutable)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
