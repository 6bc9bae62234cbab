// Cost of the frame loop: updates of many components, resuming many routines, and the
// particle systems and tweens a level runs.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"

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

// One World::Frame of a rainy level's particles: falling drops and rings on the ground (a
// steady rate, world space, under a parent), range(0) cars driving with puff trails, and
// range(0) stopped systems with nothing left alive.
void BM_FrameParticles(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  auto rain = world.CreateGameObject("Rain");
  auto box = [&](const char* name, float rate, float lifetime, int most) {
    auto holder = world.CreateGameObject(name, &rain->transform());
    holder->transform().SetPosition({0, 40, 0});
    holder->transform().SetEulerAngles({90, 0, 0});
    auto& system = *holder->AddComponent<engine::ParticleSystem>();
    system.main.simulationSpace = engine::ParticleSpace::World;
    system.main.startLifetime = lifetime;
    system.main.maxParticles = most;
    system.emission.rateOverTime = rate;
    system.shape.shape = engine::ParticleShape::Box;
    system.shape.boxSize = {300, 400, 1};
  };
  box("Drops", 285, 1.4f, 400);
  box("Rings", 400, 0.5f, 200);
  const auto cars = state.range(0);
  std::vector<engine::Ref<engine::GameObject>> drivers;
  for (std::int64_t i = 0; i < cars; ++i) {
    auto car = world.CreateGameObject("Car");
    auto trail = world.CreateGameObject("Trail", &car->transform());
    auto& puffs = *trail->AddComponent<engine::ParticleSystem>();
    puffs.main.simulationSpace = engine::ParticleSpace::World;
    puffs.main.startLifetime = 0.9f;
    puffs.main.startSpeed = {0, 2};
    puffs.main.maxParticles = 300;
    puffs.emission.rateOverTime = 0;
    puffs.emission.rateOverDistance = 0.6f;
    puffs.shape.shape = engine::ParticleShape::Sphere;
    puffs.colorOverLifetime.enabled = true;
    puffs.colorOverLifetime.color = engine::ColorGradient::Between(engine::Color::White(), {1, 1, 1, 0});
    drivers.push_back(car);
    auto idle = world.CreateGameObject("Sparks", &car->transform());
    auto& sparks = *idle->AddComponent<engine::ParticleSystem>();
    sparks.main.loop = false;
    sparks.Stop(true);
  }
  world.Frame();
  std::int64_t frame = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(frame++ % 600) * 0.5f;  // half a unit a frame
    for (std::size_t i = 0; i < drivers.size(); ++i)
      drivers[i]->transform().SetPosition({x, 0, 10.0f * static_cast<float>(i)});
    world.Frame();
  }
  state.SetItemsProcessed(state.iterations() * (2 + 2 * cars));
}
BENCHMARK(BM_FrameParticles)->Arg(28);

// One World::Frame with range(0) endless turning tweens on limbs of walking people (yoyo
// local rotations under a parent) and as many moves back and forth.
void BM_FrameTweens(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::World world;
  const auto count = state.range(0);
  for (std::int64_t i = 0; i < count; ++i) {
    auto body = world.CreateGameObject("Person");
    auto limb = world.CreateGameObject("Arm", &body->transform());
    const float phase = static_cast<float>(i % 7);
    engine::Tween::LocalRotate(limb->transform(), engine::Vector3{40 + phase, 0, 10}, 0.4f + 0.05f * phase)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
    engine::Tween::Move(body->transform(), {5, 0, phase}, 1 + 0.1f * phase).SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Frame();
  for (auto _ : state) world.Frame();
  state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_FrameTweens)->Arg(30);

}  // namespace

BENCHMARK_MAIN();
