// Frame time of the renderer offscreen on a real level: the largest shipped record (15 by 20
// cells, 22 cars, 40 obstacle cells) built in the city scene with the gameplay screen over it,
// play started. Each iteration is one World::Frame plus waiting until the frame is on the
// surface (finish:1). Drawn with the build's static batches (batched:1) and with them let go
// (batched:0), at 1080 x 1920 and at the headless run's 540 x 960. finish:0 does not wait
// after each frame: frames follow each other as in an offscreen run, the renderer's own
// pacing keeping one frame in flight while the next one's game code runs.
//
// Without LP_NUM_THREADS set it runs at 4 and at 15 renderer threads (renderer_threads.h).
// RINGROAD_BENCH_PNG=path writes the last batched 1080 x 1920 frame there, to look at.
// RINGROAD_BENCH_PIXELS=1 prints, before timing, the fragments each draw of one frame
// leaves on the surface, most first: where the fill time goes.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui_renderer.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/scenes/game_scenes.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "renderer_threads.h"

namespace {

constexpr int kLargestLevel = 487;

class LevelOnScreen {
 public:
  LevelOnScreen(engine::PixelSize size, bool batched) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Random::Seed(20261226);
    engine::Prefs::Install(std::make_shared<engine::MemoryPrefStore>());
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    GeneralDataManager::CurrentScreen = GeneralDataManager::Screen::Home;
    engine::WindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.offscreen = true;
    window_ = engine::Window::Open(options, &error_);
    if (!window_) return;
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    renderer_ = engine::Renderer::Attach(*world_, window_);
    if (!renderer_) {
      error_ = "the renderer did not start";
      return;
    }
    renderer_->presentFrames = false;
    engine::UIRenderer::Attach(*world_);
    engine::ResourceFolder::Of(*world_).SetRoot(RINGROAD_ASSETS_DIR);
    RegisterGameScenes(*world_);
    CommonGameData::SetLevelNumber(kLargestLevel);
    world_->LoadSceneNow("Loading");
    const auto overlay_on = [] {
      return GameManager::Instance && GameManager::Instance->loadingPanel &&
             GameManager::Instance->loadingPanel->activeSelf();
    };
    for (int frame = 0; frame < 60 * 20; ++frame) {
      world_->Frame();
      auto builder = LevelGenerator::Instance();
      if (builder && builder->IsBuilt() && !overlay_on()) break;
    }
    auto builder = LevelGenerator::Instance();
    if (!builder || !builder->IsBuilt() || !GameManager::Instance) {
      error_ = "the largest level was not built";
      renderer_ = nullptr;
      return;
    }
    if (auto splash = GameManager::Instance->splashScreen) splash->SetActive(false);
    // What the Play button leaves, with the dialogue closed as the back key closes it.
    GameManager::Instance->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
    world_->Frame();
    for (int frame = 0; frame < 60 && !GameManager::Instance->isGameStart; ++frame) {
      GameManager::Instance->Hide_Popup();
      world_->Frame();
    }
    if (!batched) engine::StaticBatching::Of(*world_).ReleaseAll();
    world_->RunSeconds(0.5);
    renderer_->Finish();
  }
  ~LevelOnScreen() {
    world_.reset();
    engine::Prefs::Install(nullptr);
    engine::Application::SetReachabilitySource({});
  }

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  void Frame(bool finish) {
    world_->Frame();
    if (finish) renderer_->Finish();
  }
  engine::Renderer& renderer() { return *renderer_; }
  engine::World& world() { return *world_; }

 private:
  std::string error_;
  std::shared_ptr<engine::Window> window_;
  std::unique_ptr<engine::World> world_;  // destroyed before the window
  // Not owned here; stays null until Attach succeeds, which is what ok() tests.
  engine::Renderer* renderer_ = nullptr;
};

// One frame drawn with the fragments of each draw counted, printed most first.
void PrintPixelCensus(LevelOnScreen& scene, engine::PixelSize size) {
  engine::Renderer& renderer = scene.renderer();
  renderer.countPixels = true;
  scene.Frame(true);
  renderer.countPixels = false;
  std::vector<engine::DrawPixels> counts = renderer.pixelCounts();
  std::uint64_t total = 0;
  for (const auto& c : counts) total += c.samples;
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.samples > b.samples; });
  const double screen = static_cast<double>(size.width) * size.height;
  std::printf("fragments of one %d x %d frame: %.2f M in %zu draws (%.2f screens)\n", size.width, size.height,
              static_cast<double>(total) * 1e-6, counts.size(), static_cast<double>(total) / screen);
  for (const auto& c : counts)
    if (c.samples > 0)
      std::printf("  %9.3f M %5.1f %%  %s\n", static_cast<double>(c.samples) * 1e-6,
                  100.0 * static_cast<double>(c.samples) / static_cast<double>(std::max<std::uint64_t>(total, 1)),
                  c.what.c_str());
  std::fflush(stdout);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RenderLevel(benchmark::State& state) {
  const engine::PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  const bool batched = state.range(2) != 0;
  const bool finish = state.range(3) != 0;
  LevelOnScreen scene(size, batched);
  if (!scene.ok()) {
    state.SkipWithError(("no level on screen: " + scene.error()).c_str());
    return;
  }
  if (const char* census = std::getenv("RINGROAD_BENCH_PIXELS"); census && *census == '1')
    PrintPixelCensus(scene, size);
  const double cpu_start = ProcessCpuSeconds();
  for (auto _ : state) scene.Frame(finish);
  if (!finish) scene.renderer().Finish();
  const double cpu_per_frame = (ProcessCpuSeconds() - cpu_start) / static_cast<double>(state.iterations());
  const auto& stats = scene.renderer().lastFrame();
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.SetLabel(std::string("LP_NUM_THREADS=") + (threads ? threads : "default"));
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["meshes"] = stats.meshRenderers;
  state.counters["triangles"] = stats.triangles;
  state.counters["ui_quads"] = stats.overlayQuads;
  // All threads' CPU time per frame, in ms: the work done, apart from what other programs
  // on a busy machine take from the wall time.
  state.counters["cpu_ms_all_threads"] = cpu_per_frame * 1e3;
  if (const char* path = std::getenv("RINGROAD_BENCH_PNG"); path && batched && finish && size.width == 1080)
    engine::WritePng(scene.renderer().ReadPixels(), path);
}
BENCHMARK(BM_RenderLevel)
    ->ArgNames({"w", "h", "batched", "finish"})
    ->Args({1080, 1920, 1, 1})
    ->Args({1080, 1920, 0, 1})
    ->Args({1080, 1920, 1, 0})
    ->Args({540, 960, 1, 1})
    ->Args({540, 960, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return bench::RunAtRendererThreadCounts(argc, argv); }
