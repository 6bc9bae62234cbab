#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>

#include "app/identity.h"
#include "app/options.h"
#include "app/scripted_input.h"
#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/remote_config_client.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_renderer.h"
#include "engine/platform/window.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/store/open_prefs.h"
#include "game/base/game_enums.h"
#include "game/scenes/game_scenes.h"

namespace {
constexpr int kOffscreenDrawEveryNthFrame = 60;  // frames

// Async-signal-safe; long loops inside a frame see it too and end early.
void OnSignal(int) { engine::Application::RequestStop(); }

std::unique_ptr<engine::FrameClock> MakeClock(const GameOptions& options) {
  if (options.headless) return std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
  return std::make_unique<engine::RealClock>();
}

void WaitForNextFrame(const engine::World& world, std::chrono::steady_clock::time_point frame_start) {
  // A target of 0 or less falls back to 60, so the division below never sees zero. At 60 the
  // integer division gives 16,666 microseconds, at the cap of 240 it gives 4,166.
  const int target = world.targetFrameRate > 0 ? std::min(world.targetFrameRate, 240) : 60;
  std::this_thread::sleep_until(frame_start + std::chrono::microseconds(1'000'000 / target));
}

// A window on the display; without --headless and without a display, none. A headless run
// draws offscreen only when it is to write a screenshot, so runs without GL stay possible.
std::shared_ptr<engine::Window> OpenWindow(const GameOptions& options) {
  engine::WindowOptions window_options;
  window_options.width = options.width;
  window_options.height = options.height;
  window_options.fullscreen = options.fullscreen;
  std::string error;
  if (!options.headless) {
    // A failed open falls through to the offscreen case, so a run without a display can still
    // write its screenshot, though on the real clock, since MakeClock looks only at the headless
    // flag.
    if (auto window = engine::Window::Open(window_options, &error)) {
      const engine::PixelSize size = window->drawableSize();
      engine::Log::Info("Window open: " + std::to_string(size.width) + " x " + std::to_string(size.height) + " (" +
                        window->videoDriver() + ")");
      return window;
    }
    engine::Log::Warning("No display available (" + error + "): running without a window on the real clock");
  }
  if (options.screenshotPath.empty()) return nullptr;
  window_options.offscreen = true;
  if (auto window = engine::Window::Open(window_options, &error)) return window;
  engine::Log::Error("Offscreen rendering is not available (" + error + "): no screenshot can be written");
  return nullptr;
}

bool WriteScreenshot(engine::Renderer* renderer, const std::string& path) {
  if (!renderer) {
    engine::Log::Error("Screenshot not written to " + path + ": nothing was rendered");
    return false;
  }
  // A frame too large for memory, or for the encoder, ends the run with a message.
  try {
    const engine::Texture frame = renderer->CaptureFrame();
    if (frame.rgba.empty()) {
      engine::Log::Error("Screenshot not written to " + path + ": the frame could not be read back");
      return false;
    }
    if (!engine::WritePng(frame, path)) return false;
  } catch (const std::bad_alloc&) {
    engine::Log::Error("Screenshot not written to " + path + ": out of memory");
    return false;
  }
  engine::Log::Info("Screenshot written to " + path);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  InstallIdentity();
  int exit_code = 0;
  auto options = ParseOptions(argc, argv, exit_code);
  if (!options) return exit_code;
  // Headless runs need no sound device; an explicit driver choice still wins.
  if (options->headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  const auto prefs_path = options->prefsPath.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(options->prefsPath);
  engine::Prefs::Install(engine::OpenPrefStore(prefs_path));
  const auto window = OpenWindow(*options);
  const bool on_screen = window && !window->offscreen();
  engine::World world(MakeClock(*options));
  engine::Renderer* renderer = window ? engine::Renderer::Attach(world, window) : nullptr;
  if (renderer && !on_screen) {
    renderer->presentFrames = false;  // keeps the last frame readable
    // Nobody watches an offscreen run: one frame a second of game time (at 60 frames a
    // second) is drawn, the screenshot draws the last frame.
    renderer->drawEveryNthFrame = kOffscreenDrawEveryNthFrame;
  }
  if (renderer) engine::UIRenderer::Attach(world);  // the canvas on top of the 3D view
  if (!options->assetsDir.empty()) engine::ResourceFolder::Of(world).SetRoot(options->assetsDir);
  engine::RemoteConfigClient::Of(world).Configure({.serverAddress = options->remoteConfigUrl});
  engine::Log::Info(engine::Application::productName() + " starting");
  RegisterGameScenes(world);
  std::unique_ptr<engine::InputScriptPlayer> script;
  if (!options->inputPath.empty() && !(script = LoadScriptedInput(options->inputPath, world))) return 2;
  world.LoadSceneNow(SceneName(Scene::Loading));

  const double end = options->seconds ? *options->seconds : -1;
  while (!engine::Application::StopRequested() && !world.quitRequested && (end < 0 || world.time() < end - 1e-9)) {
    const auto frame_start = std::chrono::steady_clock::now();
    if (on_screen && !window->PollEvents()) break;  // the window was closed
    if (script) script->Feed(world.time());
    world.Frame();
    if (!world.clock().IsSimulated()) WaitForNextFrame(world, frame_start);
  }
  engine::Log::Info(engine::Application::productName() + " stopped after " + std::to_string(world.time()) +
                    " s of game time");
  if (!options->screenshotPath.empty() && !WriteScreenshot(renderer, options->screenshotPath)) return 1;
  if (script && !script->done()) engine::Log::Warning("[InputScript] The run ended before the script did");
  if (script && script->failures() > 0) {
    engine::Log::Error("[InputScript] " + std::to_string(script->failures()) + " scripted event(s) found no target");
    return 1;
  }
  return 0;
}
