#include <csignal>
#include <filesystem>
#include <thread>

#include "app/options.h"
#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/open_prefs.h"
#include "game/scenes/game_scenes.h"

namespace {
volatile std::sig_atomic_t stop_requested = 0;
void OnSignal(int) { stop_requested = 1; }

std::unique_ptr<engine::FrameClock> MakeClock(const GameOptions& options) {
  if (options.headless) return std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
  return std::make_unique<engine::RealClock>();
}

void WaitForNextFrame(const engine::World& world, std::chrono::steady_clock::time_point frame_start) {
  const int target = world.targetFrameRate > 0 ? std::min(world.targetFrameRate, 240) : 60;
  std::this_thread::sleep_until(frame_start + std::chrono::microseconds(1'000'000 / target));
}
}  // namespace

int main(int argc, char** argv) {
  int exit_code = 0;
  auto options = ParseOptions(argc, argv, exit_code);
  if (!options) return exit_code;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  const auto prefs_path = options->prefsPath.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(options->prefsPath);
  engine::Prefs::Install(engine::OpenPrefStore(prefs_path));
  engine::World world(MakeClock(*options));
  if (!options->assetsDir.empty()) engine::ResourceFolder::Of(world).SetRoot(options->assetsDir);
  if (!options->headless) engine::Log::Info("No window yet: running on the real clock without a display");
  engine::Log::Info("Ringroad starting");
  RegisterGameScenes(world);
  world.LoadSceneNow("Loading");

  const double end = options->seconds ? *options->seconds : -1;
  while (!stop_requested && !world.quitRequested && (end < 0 || world.time() < end - 1e-9)) {
    const auto frame_start = std::chrono::steady_clock::now();
    world.Frame();
    if (!world.clock().IsSimulated()) WaitForNextFrame(world, frame_start);
  }
  engine::Log::Info("Ringroad stopped after " + std::to_string(world.time()) + " s of game time");
  return 0;
}
