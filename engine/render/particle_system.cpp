#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;      // units per second squared
constexpr float kMinDuration = 0.05f;  // seconds; a shorter cycle is read as this

std::uint32_t NextSeed() {
  static std::atomic<std::uint32_t> counter{0x9e3779b9u};
  return counter.fetch_add(0x6d2b79f5u) | 1u;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  const Key* below = nullptr;  // the latest key at or before t
  const Key* above = nullptr;  // the earliest key at or after t
  for (const Key& key : keys) {
    if (key.time <= t && (!below || key.time >= below->time)) below = &key;
    if (key.time >= t && (!above || key.time < above->time)) above = &key;
  }
  if (!below) return above->color;
  if (!above) return below->color;
  const float span = above->time - below->time;
  return span > 0 ? Lerp(below->color, above->color, (t - below->time) / span) : below->color;
}

ParticleSystem::ParticleSystem() : random_state_(NextSeed()) {}

void ParticleSystem::Play() {
  if (!playing_ || !emitting_) {
    cycle_time_ = 0;
    rate_carry_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  pose_.Refresh(transform());
  EmitHere(count);
}

void ParticleSystem::EmitHere(int count) {
  if (count <= 0) return;
  const Vector3 here = pose_.FreshPosition(transform());
  EmitAt(count, here, here);
}

float ParticleSystem::NextUnit() {
  std::uint32_t x = random_state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  random_state_ = x;
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// Reads the pose as of its last Refresh. Draws every random number now, in the order the
// particle's values need them; Place works out the rest.
void ParticleSystem::EmitAt(int count, Vector3 from_world, Vector3 to_world) {
  const int room = std::max(0, main.maxParticles) - particleCount();
  if (count <= 0 || room <= 0) return;
  const int born = std::min(count, room);
  Batch batch;
  batch.world_space = main.simulationSpace == ParticleSpace::World;
  if (batch.world_space) {  // only world-space particles need the pose
    const Transform& t = transform();
    batch.here = pose_.FreshPosition(t);
    batch.rotation = pose_.FreshRotation(t);
    batch.matrix = pose_.FreshMatrix(t);
  }
  batch.from = from_world;
  batch.to = to_world;
  batch.count = count;
  batch.shape = shape;
  int draws = 0;
  if (shape.enabled) {
    switch (shape.shape) {
      case ParticleShape::Sphere: draws = 3; break;
      case ParticleShape::Cone: draws = 2; break;
      case ParticleShape::Box: draws = 3; break;
      default: throw std::out_of_range("ParticleShape");
    }
  }
  batches_.push_back(batch);
  const std::uint32_t batch_number = batches_base_ + static_cast<std::uint32_t>(batches_.size() - 1);
  for (int i = 0; i < born; ++i) {
    Birth birth{{0, 0, 0}, 0, i, batch_number};
    for (int d = 0; d < draws; ++d) birth.draws[d] = NextUnit();
    Particle p;
    birth.speed = Pick(main.startSpeed);
    p.lifetime = std::max(1e-3f, Pick(main.startLifetime));
    p.size = Pick(main.startSize);
    p.color = main.startColor;
    p.moved = steps_base_ + static_cast<std::uint32_t>(steps_.size());
    p.birth = births_base_ + static_cast<std::uint32_t>(births_.size());
    births_.push_back(birth);
    particles_.push_back(p);
  }
}

void ParticleSystem::Place(Particle& p) const {
  const Birth& birth = births_[p.birth - births_base_];
  const Batch& batch = batches_[birth.batch - batches_base_];
  const ParticleShapeModule& shape = batch.shape;
  const float* u = birth.draws;
  const float two_pi = 2 * std::numbers::pi_v<float>;
  Vector3 local_position, direction{0, 0, 1};
  if (shape.enabled) {
    switch (shape.shape) {
      case ParticleShape::Sphere: {
        const float z = 2 * u[0] - 1, phi = two_pi * u[1];
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {r * std::cos(phi), r * std::sin(phi), z};
        local_position = direction * (shape.radius * std::cbrt(u[2]));
        break;
      }
      case ParticleShape::Cone: {
        const float phi = two_pi * u[0], spread = std::sqrt(u[1]);
        const float tilt = shape.angle * spread * std::numbers::pi_v<float> / 180;
        local_position = Vector3{std::cos(phi), std::sin(phi), 0} * (shape.radius * spread);
        direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
        break;
      }
      case ParticleShape::Box:
        local_position = {(u[0] - 0.5f) * shape.boxSize.x, (u[1] - 0.5f) * shape.boxSize.y,
                          (u[2] - 0.5f) * shape.boxSize.z};
        break;
    }
  }
  const float speed = birth.speed;
  if (batch.world_space) {
    const int i = birth.index, count = batch.count;
    const float along = count > 1 ? (i + 0.5f) / count : 0.5f;
    const Vector3 origin = Vector3::Lerp(batch.from, batch.to, along);
    p.position = Vector3(glm::vec3(batch.matrix * glm::vec4(local_position.ToGlm(), 1.0f))) - batch.here + origin;
    p.velocity = batch.rotation * direction * speed;
  } else {
    p.position = local_position;
    p.velocity = direction * speed;
  }
  p.birth = Particle::kPlaced;
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& burst : emission.bursts)
    if (burst.time >= from && burst.time < to) EmitHere(burst.count);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0)) return;
  const Transform& t = transform();
  pose_.Refresh(t);  // nothing below moves the transform
  // Age and move what is alive.
  Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSpace::Local) gravity = pose_.FreshRotation(t).Inverse() * gravity;
  // Aged in place (moved when read); a run of dead at the front is only stepped over, the
  // survivors after a later death close up in their order.
  const Vector3 pull = gravity * seconds;  // velocity gained this step
  const std::size_t count = particles_.size();
  std::size_t leading_dead = first_;  // ends at the first survivor
  bool dead_later = false;
  for (std::size_t i = first_; i < count; ++i) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      if (leading_dead == i) ++leading_dead;
      else dead_later = true;
    }
  }
  first_ = leading_dead;
  if (dead_later) {
    const auto live = particles_.begin() + static_cast<std::ptrdiff_t>(first_);
    particles_.erase(std::remove_if(live, particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
  }
  if (first_ > 0 && first_ >= particles_.size() - first_) {  // as many dead waiting as alive: drop them
    particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }
  if (particleCount() > 0) steps_.push_back({seconds, pull});
  DropSettled();

  const Vector3 here = pose_.FreshPosition(t);
  if (isEmitting() && emission.enabled) {
    const float duration = std::max(kMinDuration, main.duration);
    float remaining = seconds;
    while (remaining > 0 && emitting_) {
      const float step = std::min(remaining, duration - cycle_time_);
      FireBursts(cycle_time_, cycle_time_ + step);
      rate_carry_ += std::max(0.0f, emission.rateOverTime) * step;
      const int due = static_cast<int>(rate_carry_);
      rate_carry_ -= static_cast<float>(due);
      EmitHere(due);
      cycle_time_ += step;
      remaining -= step;
      if (cycle_time_ >= duration - 1e-6f) {
        if (main.loop) cycle_time_ = 0;
        else emitting_ = false;
      }
    }
    if (emission.rateOverDistance > 0 && has_last_position_) {
      distance_carry_ += emission.rateOverDistance * Vector3::Distance(here, last_position_);
      const int due = static_cast<int>(distance_carry_);
      distance_carry_ -= static_cast<float>(due);
      EmitAt(due, last_position_, here);
    }
  }
  last_position_ = here;
  has_last_position_ = true;
  // A one-shot system that has finished is no longer playing once its last particle dies.
  if (playing_ && !emitting_ && particleCount() == 0) playing_ = false;
}

void ParticleSystem::DropSettled() {
  if (particleCount() == 0) {
    steps_base_ += static_cast<std::uint32_t>(steps_.size());
    steps_.clear();
    births_base_ += static_cast<std::uint32_t>(births_.size());
    births_.clear();
    batches_base_ += static_cast<std::uint32_t>(batches_.size());
    batches_.clear();
    return;
  }
  // In bulk, once half of a list is done with. The oldest live particle has had the fewest
  // steps; when it is not placed yet, no one born before it waits.
  const Particle& oldest = particles_[first_];
  const std::uint32_t had = oldest.moved - steps_base_;
  if (had > 0 && 2 * std::size_t{had} >= steps_.size()) {
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(had));
    steps_base_ += had;
  }
  if (oldest.birth == Particle::kPlaced) return;
  const std::uint32_t placed = oldest.birth - births_base_;
  if (placed > 0 && 2 * std::size_t{placed} >= births_.size()) {
    births_.erase(births_.begin(), births_.begin() + static_cast<std::ptrdiff_t>(placed));
    births_base_ += placed;
  }
  const std::uint32_t emitted = births_.front().batch - batches_base_;
  if (emitted > 0 && 2 * std::size_t{emitted} >= batches_.size()) {
    batches_.erase(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(emitted));
    batches_base_ += emitted;
  }
}

void ParticleSystem::CatchUp() const {
  const std::uint32_t now = steps_base_ + static_cast<std::uint32_t>(steps_.size());
  for (std::size_t i = first_; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (p.birth != Particle::kPlaced) Place(p);
    for (std::uint32_t step = p.moved; step != now; ++step) {
      const Step& s = steps_[step - steps_base_];
      p.velocity += s.pull;
      p.position += p.velocity * s.seconds;
    }
    p.moved = now;
  }
  steps_base_ = now;
  steps_.clear();
  births_base_ += static_cast<std::uint32_t>(births_.size());
  births_.clear();
  batches_base_ += static_cast<std::uint32_t>(batches_.size());
  batches_.clear();
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (main.simulationSpace == ParticleSpace::World) return particle.position;
  return Vector3(glm::vec3(pose_.Matrix(transform()) * glm::vec4(particle.position.ToGlm(), 1.0f)));
}

Vector3 ParticleSystem::WorldVelocity(const Particle& particle) const {
  return main.simulationSpace == ParticleSpace::World ? particle.velocity
                                                      : pose_.Rotation(transform()) * particle.velocity;
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
  if (!colorOverLifetime.enabled) return particle.color;
  return Multiply(particle.color, colorOverLifetime.color.Evaluate(particle.age / particle.lifetime));
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
  if (!sizeOverLifetime.enabled) return particle.size;
  const float t = particle.age / particle.lifetime;
  return particle.size * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t);
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Of(gameObject().world()).particleSystems.Add(SelfAs<ParticleSystem>().Lock());
  has_last_position_ = false;
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Of(gameObject().world()).particleSystems.Remove(this);
  Stop(true);
}

void ParticleSystem::LateUpdate() { Simulate(gameObject().world().deltaTime()); }

}  // namespace engine
