// CPU cost of a whole level build of the largest shipped record (15 by 20 cells, 22 cars,
// 40 obstacle cells, one walking path) in the city scene, with the build's fixed waits run as
// single frames. Only the frames of the build are timed, not the scene's set-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "game/gameplay/level_generator.h"
#include "game/scenes/game_content.h"
#include "game/scenes/game_scenes.h"
#include "game/state/common_game_data.h"

namespace {

constexpr int kLargestLevel = 487;

void BM_BuildLargestLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Prefs::Install(std::make_shared<engine::MemoryPrefStore>());
  CommonGameData::SetLevelNumber(kLargestLevel);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    engine::ResourceFolder::Of(*world).SetRoot(RINGROAD_ASSETS_DIR);
    RegisterGameContent(*world);
    RegisterGameScenes(*world);
    world->LoadSceneNow("DefaultTheme");
    auto builder = LevelGenerator::Instance();
    builder->buildWaitScale = 0;
    state.ResumeTiming();
    frames = 0;
    while (!builder->IsBuilt() && frames < 1000) {
      world->Frame();
      ++frames;
    }
    state.PauseTiming();
    world.reset();
    engine::Log::Clear();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
