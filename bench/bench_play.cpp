// Game logic of one frame while the largest shipped record is played: 28 cars on a lot of 15
// by 20 cells (36 wall cells), no renderer attached. The solver's swipes go through the move
// rules in its order, each as soon as a player could make it: its car at rest in the lot, the
// swipe input's lane rule met, nothing standing on the car's ray lines ahead (a car waiting
// at the gate still stands there); a swipe that ends in a bump waits for the lot to be as the
// solver has it. So several cars slide at once while others wait at the gate and drive the
// ring. Timed: every World::Frame with the swipe made before it (not the choice of it), from
// the first swipe until the last car has left, on the simulated 60 Hz clock. Counters set the
// mean frame against an 8.3 ms (120 Hz) frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/content/text_asset.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/level/level_selection.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "play_session.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/rules.h"

namespace {
using Clock = std::chrono::steady_clock;
using CarState = VehicleController::CarState;

// The record with the most cars on the biggest lot (boss challenges included).
constexpr const char* kLargestRecord = "Data/BossChallengeData/BossChallenge430";
constexpr double kFrameBudgetUs = 8300;  // one frame at 120 Hz
constexpr double kPlayLimitSeconds = 300;

struct Prepared {
  std::string text;  // the record file
  LevelData record;
  levelgen::Board board;
  std::vector<levelgen::SolverMove> moves;
  std::vector<levelgen::Outcome> outcomes;  // of each move on the solver's board
  std::vector<levelgen::State> before;      // the solver's board before each move
};

const Prepared* Prepare() {
  static const std::optional<Prepared> prepared = []() -> std::optional<Prepared> {
    engine::Log::SetEcho(false);
    Prepared p;
    std::ifstream file(std::string(RINGROAD_ASSETS_DIR) + "/" + kLargestRecord + ".json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    p.text = text.str();
    auto record = LoadLevelData(engine::ResourceFolder(RINGROAD_ASSETS_DIR), kLargestRecord);
    if (!record) return std::nullopt;
    p.record = std::move(*record);
    auto board = levelgen::BoardFromRecord(p.record);
    auto moves = play_bench::SolverMoves(p.record);
    if (!board || !moves) return std::nullopt;
    p.board = std::move(*board);
    p.moves = std::move(*moves);
    const levelgen::Rules rules(p.board);
    levelgen::State state = p.board.start;
    for (const auto& move : p.moves) {
      p.before.push_back(state);
      levelgen::Outcome outcome{};
      state = levelgen::Apply(rules, state, move.car, move.swipe, &outcome);
      p.outcomes.push_back(outcome);
    }
    return p;
  }();
  return prepared ? &*prepared : nullptr;
}

// What other cars' rays meet now: cars in the lot and cars at the gate at their live place
// along their axis (also mid-slide); cars driving out are passed through, as gone.
levelgen::State LiveState(const levelgen::Board& board) {
  levelgen::State state(board.cars.size(), levelgen::kGone);
  for (std::size_t i = 0; i < board.cars.size(); ++i) {
    const auto car = play_bench::CarOfRecord(static_cast<int>(i));
    if (!car || car->Get_Current_CarState() == CarState::Exit) continue;
    const engine::Vector3 p = car->transform().position();
    state[i] = static_cast<std::int16_t>(std::lround(board.cars[i].horizontal ? p.x : p.z));
  }
  return state;
}

// Whether move k may be made now (see the top of the file).
bool MayMove(const Prepared& p, const levelgen::Rules& rules, std::size_t k, const VehicleController& car) {
  if (car.Get_Current_CarState() != CarState::OnField || car.Is_Moving_In_Field()) return false;
  if (TouchDetectController::Inst && TouchDetectController::Inst->Is_Any_Other_Vehicle_Move_OtherDirection(car))
    return false;
  const levelgen::SolverMove& move = p.moves[k];
  const levelgen::State live = LiveState(p.board);
  if (p.outcomes[k] == levelgen::Outcome::Road) {
    const int sign = levelgen::SignOf(p.board.cars[static_cast<std::size_t>(move.car)].horizontal, move.swipe);
    return rules.Blockers(live, move.car, sign) == 0;
  }
  return live == p.before[k] && play_bench::CountMotion().sliding == 0;
}

struct PlayResult {
  std::string error;  // empty when the play ran
  std::vector<double> frameUs;
  double slidingSum = 0, movingSum = 0;
  int peakSliding = 0, peakMoving = 0;
  int surprises = 0;  // swipes out that ended in the lot after all
  bool won = false;
  int objects = 0, activeObjects = 0, components = 0;  // in the scenes once play starts
};

// One game world played in again and again, as a headless run plays level after level: what a
// world loads once (pictures, sounds) is loaded in its first play only.
class Session {
 public:
  explicit Session(const Prepared& p) : world_(play_bench::NewGameWorld()) {
    // Played in place of the second level's record (moves are not limited there).
    const RecordChoice choice = ChooseLevelRecord(1, levelgen::kTotalLevels);
    engine::ResourceFolder::Of(*world_).Register(RecordPath(CurrentChallengeType::Level, choice.index),
                                                 std::make_shared<engine::TextAsset>("Largest", p.text));
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    world_.reset();
    engine::Prefs::Install(nullptr);
  }
  engine::World& world() { return *world_; }
  // The first play starts the game; later ones replay the level as the game's reset does.
  bool started = false;

 private:
  std::unique_ptr<engine::World> world_;
};

PlayResult PlayOnce(const Prepared& p, Session& session) {
  PlayResult result;
  engine::World* world = &session.world();
  engine::Log::Clear();
  engine::Random::Seed(20261226);
  CommonGameData::SetLevelNumber(1);
  const engine::Ref<LevelGenerator> before = LevelGenerator::Instance();
  if (session.started)
    GamePlayManager::Reset_Level();
  else
    world->LoadSceneNow("Loading");
  auto overlayOn = [] {
    return GameManager::Instance && GameManager::Instance->loadingPanel &&
           GameManager::Instance->loadingPanel->activeSelf();
  };
  for (int frame = 0; frame < 60 * 20; ++frame) {
    world->Frame();
    auto builder = LevelGenerator::Instance();
    if (builder && builder != before && builder->IsBuilt() && !overlayOn()) break;
  }
  auto builder = LevelGenerator::Instance();
  if (!builder || builder == before || !builder->IsBuilt() || !GamePlayManager::Instance() ||
      builder->_levelData.CarData.size() != p.record.CarData.size()) {
    result.error = "the largest record was not built";
    return result;
  }
  // What the Play button leaves (a reset shows the gameplay screen itself); then the cars'
  // start-up waits.
  if (!session.started) GameManager::Instance->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
  session.started = true;
  GameManager::Instance->isGameStart = true;
  world->RunSeconds(0.5);
  if (LiveState(p.board) != p.board.start) {
    result.error = "the cars do not stand where the solver's board has them";
    return result;
  }

  const auto count = [&](engine::GameObject& object) {
    ++result.objects;
    result.components += static_cast<int>(object.components().size());
    result.activeObjects += object.activeInHierarchy();
    return true;
  };
  world->ForEachObject(count, true);

  const levelgen::Rules rules(p.board);
  std::size_t next = 0;
  std::vector<int> watch;  // cars swiped out that have not yet reached the road
  const double end = world->time() + kPlayLimitSeconds;
  while (world->time() < end) {
    // One swipe a frame at most, as from one finger; deciding it is not timed, making it is.
    engine::Ref<VehicleController> swiped;
    if (next < p.moves.size()) {
      if (auto car = play_bench::CarOfRecord(p.moves[next].car); !car)
        ++next;
      else if (MayMove(p, rules, next, *car))
        swiped = car;
    }
    const auto start = Clock::now();
    if (swiped) {
      const levelgen::SolverMove& move = p.moves[next];
      if (TouchDetectController::Inst) TouchDetectController::Inst->currentSwipeDirection = move.swipe;
      GamePlayManager::Instance()->MoveVehicle(*swiped, move.swipe);
    }
    world->Frame();
    result.frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (swiped) {
      if (p.outcomes[next] == levelgen::Outcome::Road) watch.push_back(p.moves[next].car);
      ++next;
    }

    const play_bench::Motion motion = play_bench::CountMotion();
    result.slidingSum += motion.sliding;
    result.movingSum += motion.moving();
    result.peakSliding = std::max(result.peakSliding, motion.sliding);
    result.peakMoving = std::max(result.peakMoving, motion.moving());
    std::erase_if(watch, [&](int index) {
      auto car = play_bench::CarOfRecord(index);
      if (!car || car->Get_Current_CarState() != CarState::OnField) return true;
      if (car->Is_Moving_In_Field()) return false;
      ++result.surprises;
      return true;
    });
    if (motion.live == 0) break;
  }
  result.won = engine::Log::ContainsSubstring(" won: ");
  return result;
}

void BM_PlayLargestRecordFrame(benchmark::State& state) {
  const Prepared* p = Prepare();
  if (!p) {
    state.SkipWithError("the largest record is missing or not solved; build the assets");
    return;
  }
  std::vector<double> all;
  double sliding = 0, moving = 0;
  int peakSliding = 0, peakMoving = 0, surprises = 0, wins = 0, plays = 0;
  Session session(*p);
  for (auto _ : state) {
    PlayResult result = PlayOnce(*p, session);
    if (!result.error.empty()) {
      state.SkipWithError(result.error.c_str());
      return;
    }
    double sum = 0;
    for (double us : result.frameUs) sum += us;
    state.SetIterationTime(sum / 1e6 / static_cast<double>(result.frameUs.size()));
    all.insert(all.end(), result.frameUs.begin(), result.frameUs.end());
    sliding += result.slidingSum;
    moving += result.movingSum;
    peakSliding = std::max(peakSliding, result.peakSliding);
    peakMoving = std::max(peakMoving, result.peakMoving);
    surprises += result.surprises;
    wins += result.won;
    ++plays;
    state.counters["objects"] = result.objects;
    state.counters["active_objects"] = result.activeObjects;
    state.counters["components"] = result.components;
  }
  const double frames = static_cast<double>(all.size());
  double sum = 0;
  for (double us : all) sum += us;
  std::sort(all.begin(), all.end());
  const double mean = sum / frames;
  state.counters["frame_us"] = mean;
  state.counters["share_of_8.3ms_%"] = 100 * mean / kFrameBudgetUs;
  state.counters["p50_us"] = all[all.size() / 2];
  state.counters["p99_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  state.counters["max_us"] = all.back();
  state.counters["frames_per_play"] = frames / plays;
  state.counters["cars"] = static_cast<double>(p->record.CarData.size());
  state.counters["swipes"] = static_cast<double>(p->moves.size());
  state.counters["sliding_mean"] = sliding / frames;
  state.counters["moving_mean"] = moving / frames;  // sliding, at the gate or on the ring
  state.counters["sliding_peak"] = peakSliding;
  state.counters["moving_peak"] = peakMoving;
  state.counters["surprises"] = surprises;
  state.counters["won_plays"] = wins;
}
// One iteration: one whole play, timed as its mean frame; each play builds the level afresh in
// the world of the plays before.
BENCHMARK(BM_PlayLargestRecordFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

// Headless play of the largest record: plays one after another in one world (each built afresh;
// the build and the choice of swipes are not timed) until 600 s of game time have passed; the counters
// set that game time against the wall time of its frames.
void BM_PlayLargestRecordHeadless(benchmark::State& state) {
  constexpr double kGameSeconds = 600;
  constexpr double kFrameSeconds = 1.0 / 60;  // the simulated clock
  const Prepared* p = Prepare();
  if (!p) {
    state.SkipWithError("the largest record is missing or not solved; build the assets");
    return;
  }
  for (auto _ : state) {
    Session session(*p);
    double game = 0, wallUs = 0;
    int plays = 0;
    while (game < kGameSeconds) {
      const PlayResult result = PlayOnce(*p, session);
      if (!result.error.empty()) {
        state.SkipWithError(result.error.c_str());
        return;
      }
      for (double us : result.frameUs) {
        if (game >= kGameSeconds) break;
        wallUs += us;
        game += kFrameSeconds;
      }
      ++plays;
    }
    state.SetIterationTime(wallUs / 1e6);
    state.counters["plays"] = plays;
    state.counters["wall_ms_per_600s"] = wallUs / 1e3 * kGameSeconds / game;
    state.counters["real_time_x"] = game / (wallUs / 1e6);
  }
}
BENCHMARK(BM_PlayLargestRecordHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
