// Particle systems simulated headless: bursts, rates, lifetimes, gravity, colour and size
// over life, trails by distance, simulation spaces, and the quads they are drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera_view.h"
#include "engine/render/particle_geometry.h"
#include "engine/render/particle_system.h"
#include "support/world_fixture.h"

namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Vector3;

// Every particle of early and late the same, bit for bit (late has at least early's count).
void ExpectSameParticles(std::span<const ParticleSystem::Particle> early,
                         std::span<const ParticleSystem::Particle> late, int step) {
  for (std::size_t k = 0; k < early.size(); ++k) {
    EXPECT_EQ(early[k].position, late[k].position) << "step " << step << ", particle " << k;
    EXPECT_EQ(early[k].velocity, late[k].velocity) << "step " << step << ", particle " << k;
    EXPECT_EQ(early[k].age, late[k].age);
    EXPECT_EQ(early[k].lifetime, late[k].lifetime);
    EXPECT_EQ(early[k].size, late[k].size);
  }
}

// Builds particle systems that are quiet by default, switches on just the parts under test, and
// steps them either with Simulate or through the world's frames. Results are read from the live
// particle list, from the system's helpers for a particle's current world position, colour and
// size, or from the vertices written by AppendParticleQuads. Settings must be made before the
// emission they are meant to shape, because a test often emits and then reads the particles
// without another step. Where a test goes on after a check, it works with the particles left by
// the lines before, so its statements can't be reordered freely.
class ParticleTest : public enginetest::WorldFixture {
 protected:
  // A system that emits nothing by itself: no rate, speed 0, from one point.
  ParticleSystem& Quiet(Vector3 at = {}) {
    auto object = Make("Particles");
    object->transform().SetPosition(at);
    auto& system = *object->AddComponent<ParticleSystem>();
    // With no rate, each particle counted later comes from a burst, an Emit call or a rate the
    // test sets itself. Zero speed and no shape keep a particle at the emitter's position unless
    // gravity or the object moves it.
    system.emission.rateOverTime = 0;
    system.main.startSpeed = 0;
    system.shape.enabled = false;
    return system;
  }
};

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenStops) {
  auto& burst = Quiet();
  burst.main.loop = false;
  burst.main.duration = 1;
  burst.main.startLifetime = 0.5f;
  // Pairs of time and count. The steps below end at 0.1, 0.3, 0.65, 1.15 and 1.65 s, so the 0.25 s
  // burst falls inside the second step. By 0.65 s the first 24 have outlived their 0.5 s while the
  // 6 have not.
  burst.emission.bursts = {{0, 24}, {0.25f, 6}};
  burst.Simulate(0.1f);
  EXPECT_EQ(burst.particleCount(), 24);
  burst.Simulate(0.2f);  // the second burst at 0.25 s
  EXPECT_EQ(burst.particleCount(), 30);
  EXPECT_TRUE(burst.isPlaying());
  burst.Simulate(0.35f);  // the first ones reach 0.55 s of age
  EXPECT_EQ(burst.particleCount(), 6);
  burst.Simulate(0.5f);
  EXPECT_EQ(burst.particleCount(), 0);
  burst.Simulate(0.5f);  // past the duration, all gone: finished
  EXPECT_FALSE(burst.isEmitting());
  EXPECT_FALSE(burst.isPlaying());
  burst.Play();  // a new cycle fires the bursts again
  // Long enough for the burst at 0 s but not for the one at 0.25 s, hence 24 and not 30.
  burst.Simulate(0.01f);
  EXPECT_EQ(burst.particleCount(), 24);
}

TEST_F(ParticleTest, RateOverTimeEmitsEvenlyAcrossFramesAndLoops) {
  auto& rain = Quiet();
  rain.main.duration = 0.5f;  // several loops in the run below
  // Nothing dies during the run, so the live count equals the number emitted. At 100 a second, 60
  // frames give 100; if the first frame only starts the system, 59 frames give about 98, which the
  // tolerance of 2 covers.
  rain.main.startLifetime = 100;
  rain.emission.rateOverTime = 100;
  world.RunFrames(60);  // one second at 60 frames a second; the first frame starts it
  EXPECT_NEAR(rain.particleCount(), 100, 2);
  // Leaves room for about 20 more where another second would add 100, so the count has to end
  // exactly at the limit.
  rain.main.maxParticles = 120;
  world.RunFrames(60);
  EXPECT_EQ(rain.particleCount(), 120) << "the cap holds";
  rain.Stop();
  // The cap is raised so that it can't be what holds the count at 120: ten more frames of emission
  // would add about 16.
  rain.main.maxParticles = 1000;
  world.RunFrames(10);
  EXPECT_EQ(rain.particleCount(), 120) << "stopped: no new ones, the old ones live on";
  // With true, Stop also removes the particles that are still alive.
  rain.Stop(true);
  EXPECT_EQ(rain.particleCount(), 0);
}

TEST_F(ParticleTest, GravityColourAndSizeFollowTheParticlesAge) {
  auto& sparks = Quiet({0, 10, 0});
  sparks.main.simulationSpace = engine::ParticleSpace::World;
  sparks.main.startLifetime = 2;
  sparks.main.startSize = 2;
  sparks.main.gravityModifier = 1;
  sparks.main.startColor = {1, 1, 1, 1};
  sparks.colorOverLifetime.enabled = true;
  sparks.colorOverLifetime.color = engine::ColorGradient::Between({1, 0, 0, 1}, {0, 0, 1, 0});
  sparks.sizeOverLifetime.enabled = true;
  sparks.sizeOverLifetime.start = 1;
  sparks.sizeOverLifetime.end = 0;
  sparks.Emit(1);
  // One second is half of the 2 s lifetime, so the curves are read at 0.5: the colour lies midway
  // between opaque red and clear blue, and the size is 2 * 0.5 = 1.
  for (int i = 0; i < 100; ++i) sparks.Simulate(0.01f);  // one second
  ASSERT_EQ(sparks.particleCount(), 1);
  const auto& p = sparks.particles().front();
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  // The exact fall is 4.905. A hundred steps of 0.01 s miss that by about 0.049, above or below
  // depending on whether speed or position is updated first, so 0.06 covers both.
  EXPECT_NEAR(sparks.WorldPosition(p).y, 10 - 0.5f * 9.81f, 0.06f);  // stepped: within one step's error
  const Color half = sparks.CurrentColor(p);
  EXPECT_NEAR(half.r, 0.5f, 1e-3f);
  EXPECT_NEAR(half.b, 0.5f, 1e-3f);
  EXPECT_NEAR(half.a, 0.5f, 1e-3f);
  EXPECT_NEAR(sparks.CurrentSize(p), 1, 1e-3f);
}

TEST_F(ParticleTest, ColourGradientReadsBetweenAndBeyondItsKeys) {
  const engine::ColorGradient g{{{0.5f, {0, 1, 0, 1}}, {0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}};  // keys in any order
  const struct {
    float t;
    Color expected;
  } cases[] = {{-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0.25f, {0.5f, 0.5f, 0, 1}}, {0.5f, {0, 1, 0, 1}},
               {0.75f, {0, 0.5f, 0.5f, 1}}, {2, {0, 0, 1, 1}}};
  // Between two keys the colour is blended linearly: 0.25 is halfway from red at 0 to green at
  // 0.5, giving {0.5, 0.5, 0, 1}. Beyond the ends the nearest key holds, so -1 reads red and 2
  // reads blue.
  for (const auto& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t = " << c.t;
  // A gradient without keys reads as white at the time asked for.
  EXPECT_EQ(engine::ColorGradient{}.Evaluate(0.3f), Color::White());
}

TEST_F(ParticleTest, TrailEmitsAlongThePathMovedInWorldSpace) {
  auto& trail = Quiet();
  trail.main.simulationSpace = engine::ParticleSpace::World;
  trail.main.startLifetime = 10;
  trail.emission.rateOverDistance = 2;  // per world unit
  world.Frame();                        // starts; remembers where it is
  trail.transform().SetPosition({10, 0, 0});
  world.Frame();
  // 10 units moved at 2 per unit make 20 particles.
  ASSERT_EQ(trail.particleCount(), 20);
  // Both start outside the path's 0 to 10, so the first particle replaces them. The checks on the
  // two ends fail if all the particles are born at the new position instead of along the way.
  float lo = 100, hi = -100;
  for (const auto& p : trail.particles()) {
    lo = std::min(lo, p.position.x);
    hi = std::max(hi, p.position.x);
  }
  EXPECT_LT(lo, 1);
  EXPECT_GT(hi, 9);
  // World particles stay where they were born; local ones move with the object.
  auto& local = Quiet();
  local.main.startLifetime = 10;
  local.Emit(1);
  // Kept as a value from before the move. No frame runs between the moves and the checks, so only
  // the conversion to world space is tested, without new emission or ageing.
  const Vector3 born = trail.WorldPosition(trail.particles().front());
  trail.transform().SetPosition({50, 0, 0});
  local.transform().SetPosition({0, 0, 7});
  EXPECT_TRUE(engine::Approximately(trail.WorldPosition(trail.particles().front()), born));
  EXPECT_TRUE(engine::Approximately(local.WorldPosition(local.particles().front()), {0, 0, 7}));
}

TEST_F(ParticleTest, SurvivorsKeepTheirOrderAndMoveOnAsOthersDie) {
  auto& sparks = Quiet();
  sparks.main.startLifetime = {0.1f, 1.0f};
  sparks.main.gravityModifier = 1;
  sparks.Emit(60);
  std::vector<float> lifetimes;  // in birth order
  for (const auto& p : sparks.particles()) lifetimes.push_back(p.lifetime);
  float age = 0;
  for (const float step : {0.3f, 0.25f, 0.3f}) {
    sparks.Simulate(step);
    age += step;
    std::erase_if(lifetimes, [&](float lifetime) { return age >= lifetime; });
    ASSERT_GT(lifetimes.size(), 0u);
    std::vector<float> left;
    for (const auto& p : sparks.particles()) {
      left.push_back(p.lifetime);
      EXPECT_NEAR(p.age, age, 1e-6f);
      EXPECT_NEAR(p.velocity.y, -9.81f * age, 1e-4f) << "every survivor falls, also those after a dead one";
    }
    EXPECT_EQ(left, lifetimes) << "after " << age << " s";
  }
}

TEST_F(ParticleTest, ParticlesReadLateAreThoseReadAfterEveryStep) {
  // Twins from one seed under identically turning objects: one read after every step, the
  // other only now and then; what the late reader gets must be the very same floats. The
  // lifetime setting swaps with a second one every 70 steps.
  const struct {
    engine::ParticleRange lifetime, swapped;
    engine::ParticleSpace space;
  } cases[] = {{0.4f, 0.4f, engine::ParticleSpace::World},  // one lifetime: the oldest die first
               {{0.05f, 0.7f}, {0.05f, 0.7f}, engine::ParticleSpace::World},
               {{0.05f, 0.7f}, {0.05f, 0.7f}, engine::ParticleSpace::Local},  // gravity in the object's space
               {0.6f, 0.05f, engine::ParticleSpace::World},  // younger ones die before older ones
               {0.3f, {0.05f, 0.7f}, engine::ParticleSpace::World}};
  const float steps[] = {1.0f / 60, 0.05f, 1.0f / 30, 0.013f, 0.2f};
  for (const auto& c : cases) {
    ParticleSystem* twins[2];
    for (ParticleSystem*& system : twins) {
      system = &Quiet();
      system->SetRandomSeed(77);
      system->main.startLifetime = c.lifetime;
      system->main.simulationSpace = c.space;
      system->main.startSpeed = {1, 6};
      system->main.gravityModifier = 1;
      system->emission.rateOverTime = 150;
      system->shape.enabled = true;
      system->shape.shape = engine::ParticleShape::Sphere;
    }
    for (int i = 0; i < 400; ++i) {
      for (ParticleSystem* system : twins) {
        if (i % 70 == 69) system->main.startLifetime = (i / 70) % 2 ? c.lifetime : c.swapped;
        system->transform().SetEulerAngles({3.0f * i, 0, 1.5f * i});
        system->Simulate(steps[i % std::size(steps)]);
      }
      ASSERT_FALSE(twins[0]->particles().empty());
      ASSERT_EQ(twins[0]->particleCount(), twins[1]->particleCount()) << "step " << i;
      if (i % 53 != 52) continue;
      const auto early = twins[0]->particles(), late = twins[1]->particles();
      ASSERT_EQ(early.size(), late.size()) << "step " << i;
      ExpectSameParticles(early, late, i);
    }
  }
}

TEST_F(ParticleTest, LongUnreadRunsGiveWhatStepByStepReadsGive) {
  // Twins from one seed on one moving, turning path: one read after every step, the other
  // left unread for hundreds of steps while its emissions wait (more of them than it first
  // has room for, the oldest dying as new ones come).
  const struct {
    engine::ParticleRange lifetime;
    float rate, perUnit;  // per second, per world unit
  } cases[] = {{1.5f, 90, 0},           // one lifetime: emissions wait unmade
               {{0.5f, 2.5f}, 60, 0},   // mixed lifetimes: made, placed when read
               {0.9f, 0, 0.6f},         // a trail
               {0.3f, 200, 1}};         // short lives, many emissions
  const int reads[] = {150, 333, 600};  // the late twin reads only after these steps
  for (const auto& c : cases) {
    ParticleSystem* twins[2];
    for (ParticleSystem*& system : twins) {
      system = &Quiet();
      system->SetRandomSeed(5);
      system->main.startLifetime = c.lifetime;
      system->main.simulationSpace = engine::ParticleSpace::World;
      system->main.startSpeed = {0, 4};
      system->main.gravityModifier = 0.3f;
      system->main.maxParticles = 1000;
      system->emission.rateOverTime = c.rate;
      system->emission.rateOverDistance = c.perUnit;
      system->shape.enabled = true;
      system->shape.shape = engine::ParticleShape::Sphere;
    }
    for (int i = 0, next_read = 0; i <= reads[std::size(reads) - 1]; ++i) {
      for (ParticleSystem* system : twins) {
        system->transform().SetPosition({2.0f * std::sin(0.05f * i) * i, 0, 1.5f * i});
        system->transform().SetEulerAngles({0, 4.0f * i, 0});
        system->Simulate(1.0f / 60);
      }
      const auto early = twins[0]->particles();
      ASSERT_EQ(twins[1]->particleCount(), static_cast<int>(early.size())) << "step " << i;
      if (i != reads[next_read]) continue;
      ++next_read;
      const auto late = twins[1]->particles();
      ASSERT_GT(late.size(), 20u) << "step " << i;
      ExpectSameParticles(early, late, i);
    }
  }
}

TEST_F(ParticleTest, OneLifetimeForAllDrawsAsLifetimesApart) {
  // Twins from one seed, one with a single lifetime, the other with lifetimes one float
  // apart: every draw, and so every particle, must be the same but for its lifetime.
  ParticleSystem* twins[2];
  const engine::ParticleRange lifetimes[] = {0.537f, {0.537f, std::nextafter(0.537f, 1.0f)}};
  for (int k = 0; k < 2; ++k) {
    ParticleSystem*& system = twins[k];
    system = &Quiet();
    system->SetRandomSeed(31);
    system->main.startLifetime = lifetimes[k];
    system->main.startSpeed = {1, 6};
    system->main.startSize = {0.5f, 2};
    system->main.simulationSpace = engine::ParticleSpace::World;
    system->emission.rateOverDistance = 3;
    system->emission.bursts = {{0, 4}};
    system->shape.enabled = true;
    system->shape.shape = engine::ParticleShape::Cone;
  }
  for (int i = 0; i < 200; ++i) {
    for (ParticleSystem* system : twins) {
      system->transform().SetPosition({0.7f * i, 0, 0.2f * i});
      system->transform().SetEulerAngles({0, 2.0f * i, 0});
      system->Simulate(1.0f / 60);
    }
    ASSERT_EQ(twins[0]->particleCount(), twins[1]->particleCount()) << "step " << i;
    if (i % 37 != 36) continue;
    const auto one = twins[0]->particles(), apart = twins[1]->particles();
    ASSERT_FALSE(one.empty());
    for (std::size_t k = 0; k < one.size(); ++k) {
      EXPECT_EQ(one[k].position, apart[k].position) << "step " << i << ", particle " << k;
      EXPECT_EQ(one[k].velocity, apart[k].velocity) << "step " << i << ", particle " << k;
      EXPECT_EQ(one[k].size, apart[k].size) << "step " << i << ", particle " << k;
      EXPECT_EQ(one[k].age, apart[k].age);
    }
  }
}

TEST_F(ParticleTest, ParticlesDieAtTheStepTheirAgeSummedInFloatReachesTheirLifetime) {
  // Lifetimes at, just below and just above what k steps add up to in float, where a clock
  // summed otherwise lands on either side. Two particles a step apart; read or unread.
  const std::vector<float> fixed(60, 1.0f / 60);
  const std::vector<float> mixed = [] {
    std::vector<float> steps;
    for (int i = 0; i < 60; ++i) steps.push_back(i % 3 == 0 ? 0.013f : i % 3 == 1 ? 1.0f / 30 : 0.1f);
    return steps;
  }();
  for (const std::vector<float>* steps : {&fixed, &mixed}) {
    for (const bool read : {false, true}) {
      for (const int k : {7, 20, 33, 54}) {
        float tie = 0;
        for (int i = 0; i < k; ++i) tie += (*steps)[static_cast<std::size_t>(i)];
        for (const float lifetime : {std::nextafter(tie, 0.0f), tie, std::nextafter(tie, 2 * tie)}) {
          auto& system = Quiet();
          system.main.startLifetime = lifetime;
          system.Emit(1);
          float ages[2] = {0, 0};
          int born = 1;
          for (std::size_t i = 0; i < steps->size(); ++i) {
            system.Simulate((*steps)[i]);
            for (int b = 0; b < born; ++b) ages[b] += (*steps)[i];
            if (i == 0) {
              system.Emit(1);
              born = 2;
            }
            int alive = 0;
            for (int b = 0; b < born; ++b) alive += ages[b] < lifetime;
            ASSERT_EQ(system.particleCount(), alive)
                << (steps == &fixed ? "fixed" : "mixed") << " steps, k " << k << ", read " << read << ", step " << i
                << ", lifetime " << lifetime - tie << " off";
            if (read && alive > 0) {
              EXPECT_EQ(system.particles().front().age, ages[born - alive]);
            }
            if (alive == 0) break;
          }
        }
      }
    }
  }
}

TEST_F(ParticleTest, PoseReadsWhatTheTransformSays) {
  // The exact floats of the transform's accessors, after a change to any link of the chain.
  auto top = Make("Top");
  auto middle = Make("Middle", &top->transform());
  auto end = Make("End", &middle->transform());
  auto other = Make("Other");
  const std::function<void()> changes[] = {
      [] {},
      [&] { top->transform().SetPosition({3.7f, -1.1f, 9.3f}); },
      [&] { middle->transform().SetLocalEulerAngles({17, 33, -71}); },
      [&] { middle->transform().SetLocalScale({1.3f, 0.7f, 2.9f}); },
      [&] { end->transform().SetLocalPosition({0.3f, 1.7f, -4.1f}); },
      [&] { end->transform().SetLocalEulerAngles({5, -8, 13}); },
      [&] { top->transform().SetEulerAngles({-12, 97, 4}); },
      [&] { end->transform().SetParent(&other->transform(), true); },
      [&] { other->transform().SetLocalScale({0.5f, 2, 1}); },
  };
  // A local-space system on each object, drawn where its transform puts it.
  engine::GameObject* objects[3] = {top.Get(), middle.Get(), end.Get()};
  ParticleSystem* systems[3];
  for (std::size_t k = 0; k < std::size(objects); ++k) {
    systems[k] = objects[k]->AddComponent<ParticleSystem>().Get();
    systems[k]->Emit(1);
  }
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    for (std::size_t k = 0; k < std::size(objects); ++k) {
      const engine::Transform& t = objects[k]->transform();
      const ParticleSystem::Particle& p = systems[k]->particles().front();
      EXPECT_EQ(systems[k]->WorldPosition(p),
                Vector3(glm::vec3(t.localToWorldMatrix() * glm::vec4(p.position.ToGlm(), 1.0f))))
          << "change " << i << ", object " << k;
      EXPECT_EQ(systems[k]->WorldVelocity(p), t.rotation() * p.velocity) << "change " << i << ", object " << k;
    }
  }
}

TEST_F(ParticleTest, WorldBirthsStartWhereTheTransformsOwnPoseSays) {
  // A local-space twin from the same seed gives the draws; the world-space particle is that
  // point through the world matrix, moved from the object to the emission point: exactly.
  auto top = Make("Top");
  auto middle = Make("Middle", &top->transform());
  auto object = Make("Emitter", &middle->transform());
  auto other = Make("Other");
  ParticleSystem* twins[2];
  for (ParticleSystem*& system : twins) {
    system = object->AddComponent<ParticleSystem>().Get();
    system->SetRandomSeed(5);
    system->emission.rateOverTime = 0;
    system->shape.shape = engine::ParticleShape::Box;
    system->shape.boxSize = {2, 3, 4};
  }
  twins[1]->main.simulationSpace = engine::ParticleSpace::World;
  engine::Transform& t = object->transform();
  const std::function<void()> changes[] = {
      [] {},
      [&] { top->transform().SetPosition({3.7f, -1.1f, 9.3f}); },
      [&] { middle->transform().SetLocalEulerAngles({17, 33, -71}); },
      [&] { middle->transform().SetLocalScale({1.3f, 0.7f, 2.9f}); },
      [&] { t.SetLocalPosition({0.3f, 1.7f, -4.1f}); },
      [&] { t.SetLocalEulerAngles({5, -8, 13}); },
      [&] { t.SetLocalScale({2, 0.5f, 1}); },
      [&] { t.SetParent(&other->transform(), true); },
      [&] { other->transform().SetLocalEulerAngles({0, 45, 0}); },
      [&] { t.SetParent(nullptr, false); },
      [&] { t.SetLocalScale({1, 3, 1}); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    for (ParticleSystem* system : twins) system->Emit(1);
    const Vector3 local = twins[0]->particles().back().position;
    const Vector3 placed = Vector3(glm::vec3(t.localToWorldMatrix() * glm::vec4(local.ToGlm(), 1.0f)));
    EXPECT_EQ(twins[1]->particles().back().position, placed - t.position() + t.position()) << "change " << i;
    EXPECT_TRUE(engine::Approximately(twins[1]->particles().back().velocity,
                                      t.rotation() * twins[0]->particles().back().velocity, 1e-4f))
        << "change " << i;
  }
}

TEST_F(ParticleTest, BirthPlacesFollowTheObjectItsParentsAndANewParent) {
  // A chain deeper than any remembered one, then a world-space emitter at its end.
  auto top = Make("Top");
  engine::Transform* parent = &top->transform();
  for (int i = 0; i < 9; ++i) {
    auto link = Make("Link", parent);
    link->transform().SetLocalPosition({1, 0, 0});
    parent = &link->transform();
  }
  for (engine::Transform* holder : {&top->transform(), parent}) {
    auto middle = Make("Middle", holder);
    auto object = Make("Emitter", &middle->transform());
    object->transform().SetLocalPosition({0, 0, 2});
    auto& system = *object->AddComponent<ParticleSystem>();
    system.emission.rateOverTime = 0;
    system.main.startSpeed = 3;
    system.main.simulationSpace = engine::ParticleSpace::World;
    system.shape.enabled = false;  // born at the object, moving along its +z
    auto other = Make("Other");
    other->transform().SetPosition({0, -7, 0});
    const std::function<void()> changes[] = {
        [] {},
        [&] { top->transform().Translate({5, 1, 0}); },
        [&] { middle->transform().SetLocalEulerAngles({0, 90, 0}); },
        [&] { top->transform().SetLocalScale(top->transform().localScale() * 2); },
        [&] { object->transform().SetParent(&other->transform(), false); },
        [&] { other->transform().SetEulerAngles({-90, 0, 0}); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
      changes[i]();
      system.Emit(1);
      ASSERT_EQ(system.particleCount(), static_cast<int>(i + 1));
      const auto& p = system.particles().back();
      EXPECT_TRUE(engine::Approximately(p.position, system.transform().position(), 1e-4f)) << "change " << i;
      EXPECT_TRUE(engine::Approximately(p.velocity, system.transform().forward() * 3, 1e-4f)) << "change " << i;
    }
    // Local particles are drawn where the object is now.
    system.main.simulationSpace = engine::ParticleSpace::Local;
    system.Clear();
    system.Emit(1);
    other->transform().SetPosition({4, 4, 4});
    const auto& p = system.particles().front();
    EXPECT_TRUE(engine::Approximately(system.WorldPosition(p), system.transform().position(), 1e-4f));
    EXPECT_TRUE(engine::Approximately(system.WorldVelocity(p), system.transform().forward() * 3, 1e-4f));
  }
}

TEST_F(ParticleTest, ShapesStartParticlesWhereTheySay) {
  auto& cone = Quiet({0, 5, 0});
  cone.transform().SetEulerAngles({90, 0, 0});  // +z turned to point down
  cone.main.simulationSpace = engine::ParticleSpace::World;
  cone.main.startSpeed = 4;
  cone.shape.enabled = true;
  cone.shape.shape = engine::ParticleShape::Cone;
  cone.shape.radius = 1;
  cone.shape.angle = 20;
  cone.Emit(200);
  for (const auto& p : cone.particles()) {
    // No step follows Emit, so these are birth positions: within the radius of 1 around the
    // emitter, on a disc that is level because the cone's axis points down.
    EXPECT_LE(Vector3::Distance(p.position, {0, 5, 0}), 1.0001f);
    EXPECT_NEAR(p.position.y, 5, 1e-4f) << "born on the base disc";
    EXPECT_NEAR(p.velocity.Magnitude(), 4, 1e-3f);
    // A direction at most 20 degrees off straight down has a y speed of -4 * cos(20°), about
    // -3.76, or lower. The limit uses 20.5 degrees, about -3.75, to leave room for rounding.
    EXPECT_LT(p.velocity.y, -4 * std::cos(20.5f * 3.14159f / 180)) << "inside the cone, going down";
  }
  auto& box = Quiet();
  box.shape.enabled = true;
  box.shape.shape = engine::ParticleShape::Box;
  // Full edge lengths centred on the object, so x stays within 10 and z within 5 of it; the zero
  // height pins y to exactly 0.
  box.shape.boxSize = {20, 0, 10};
  box.Emit(200);
  for (const auto& p : box.particles()) {
    EXPECT_LE(std::abs(p.position.x), 10);
    EXPECT_LE(std::abs(p.position.z), 5);
    EXPECT_EQ(p.position.y, 0);
  }
}

TEST_F(ParticleTest, QuadsFaceTheirModeAndComeFarthestFirst) {
  auto camera_object = Make("Camera");
  camera_object->transform().SetPosition({0, 20, 0});
  camera_object->transform().SetEulerAngles({60, 0, 0});  // looking down and ahead (+z)
  auto camera = camera_object->AddComponent<engine::Camera>();
  const auto view = engine::MakeCameraView(*camera, 0.5625f);

  auto& rings = Quiet();
  rings.main.simulationSpace = engine::ParticleSpace::World;
  rings.renderer.renderMode = engine::ParticleRenderMode::HorizontalBillboard;
  rings.Emit(1);
  rings.transform().SetPosition({0, 0, 30});  // the second one farther away
  rings.Emit(1);
  std::vector<engine::RenderVertex> vertices;
  std::vector<std::uint32_t> indices;
  engine::AppendParticleQuads(rings, view, vertices, indices);
  // Each particle takes 4 vertices and 6 indices, for two triangles.
  ASSERT_EQ(vertices.size(), 8u);
  ASSERT_EQ(indices.size(), 12u);
  for (const auto& v : vertices) EXPECT_EQ(v.position[1], 0) << "lies flat";
  // The near particle was emitted first and stays at z = 0, so emission order would put it in
  // front. A z above 20 can only belong to the one at 30.
  EXPECT_GT(vertices[0].position[2], 20) << "the farther one comes first";

  auto& streaks = Quiet();
  streaks.main.simulationSpace = engine::ParticleSpace::World;
  streaks.main.startSpeed = 10;
  streaks.transform().SetEulerAngles({0, 90, 0});  // moving along +x
  streaks.renderer.renderMode = engine::ParticleRenderMode::StretchedBillboard;
  streaks.renderer.lengthScale = 4;
  streaks.Emit(1);
  // The quads are appended to what the buffers hold, so the rings must go before the streak is
  // counted.
  vertices.clear();
  indices.clear();
  engine::AppendParticleQuads(streaks, view, vertices, indices);
  ASSERT_EQ(vertices.size(), 4u);
  // Corners 0 -> 3 run along the velocity: 4 sizes long, 1 size wide.
  EXPECT_NEAR(vertices[3].position[0] - vertices[0].position[0], 4, 1e-4f);
  // Corner 1 lies across the streak from corner 0, so with the velocity along x the two share the
  // same x.
  EXPECT_NEAR(std::abs(vertices[1].position[0] - vertices[0].position[0]), 0, 1e-4f);
}

}  // namespace
