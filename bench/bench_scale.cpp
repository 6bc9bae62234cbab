// Work that should grow no faster than its input: switching on many mesh renderers (one
// frame of a huge lot), and ordering a long walking path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/board_geometry.h"

namespace {

// range(0) cars with a mesh renderer made under one parent, then destroyed with it; items
// are renderers.
void BM_SwitchOnRenderers(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const auto count = state.range(0);
  for (auto _ : state) {
    engine::World world;
    auto lot = world.CreateGameObject("Cars");
    for (std::int64_t i = 0; i < count; ++i)
      world.CreateGameObject("Car", &lot->transform())->AddComponent<engine::MeshRenderer>();
    world.Destroy(*lot);
    world.Frame();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SwitchOnRenderers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A zigzag walking path of range(0) points, handed over from its middle so that the chain
// restarts from either end; items are points.
void BM_OrderWalkingPath(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  std::vector<Float_Vector> walk;
  for (int i = 0; i < n; ++i) {
    const int row = i / 32, column = row % 2 == 0 ? i % 32 : 31 - i % 32;
    walk.push_back({10.0f * static_cast<float>(column), 0, 10.0f * static_cast<float>(row)});
  }
  std::rotate(walk.begin(), walk.begin() + n / 2, walk.end());
  for (auto _ : state) benchmark::DoNotOptimize(board::OrderSinglePath(walk));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OrderWalkingPath)->Arg(128)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
