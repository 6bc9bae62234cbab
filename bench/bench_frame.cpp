// Cost of the frame loop: updates of many components, and resuming many routines.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace {

// Trivial per-frame work.
class Spinner final : public engine::Component {
 protected:
  void Update() override {
    angle_ += 1.5f;
    benchmark::DoNotOptimize(angle_);
  }

 private:
  float angle_ = 0;  // degrees
};

// Hosts routines only; takes no Update.
class Host final : public engine::Component {
 protected:
  bool WantsUpdate() const override { return false; }
};

engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame{};
}

// One World::Frame with range(0) active objects, each with one Update component.
void BM_FrameWithUpdates(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  const auto count = state.range(0);
  for (std::int64_t i = 0; i < count; ++i) world.CreateGameObject("Spinner")->AddComponent<Spinner>();
  world.Frame();  // Start runs here
  for (auto _ : state) world.Frame();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdates)->Arg(2000);

// One World::Frame that resumes range(0) routines waiting for the next frame, spread over
// range(1) host components.
void BM_FrameResumingRoutines(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  const auto routines = state.range(0);
  const auto hosts = state.range(1);
  std::vector<engine::Ref<Host>> host_refs;
  for (std::int64_t i = 0; i < hosts; ++i) host_refs.push_back(world.CreateGameObject("Host")->AddComponent<Host>());
  for (std::int64_t i = 0; i < routines; ++i) host_refs[static_cast<std::size_t>(i % hosts)]->StartRoutine(EveryFrame());
  world.Frame();
  for (auto _ : state) world.Frame();
  state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(BM_FrameResumingRoutines)->Args({10000, 1})->Args({10000, 10000});

}  // namespace

BENCHMARK_MAIN();
