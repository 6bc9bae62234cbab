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
  const Vector3 here = pose_.Position(transform());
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

void ParticleSystem::EmitAt(int count, Vector3 from_world, Vector3 to_world) {
  if (count <= 0 || particleCount() >= std::max(0, main.maxParticles)) return;
  const Transform& t = transform();
  const Vector3 here = pose_.Position(t);
  const Quaternion rotation = pose_.Rotation(t);
  const bool world_space = main.simulationSpace == ParticleSpace::World;
  const glm::mat4 matrix = world_space ? pose_.Matrix(t) : glm::mat4(1);
  const float two_pi = 2 * std::numbers::pi_v<float>;
  for (int i = 0; i < count && particleCount() < std::max(0, main.maxParticles); ++i) {
    Vector3 local_position, direction{0, 0, 1};
    if (shape.enabled) {
      switch (shape.shape) {
        case ParticleShape::Sphere: {
          const float z = 2 * NextUnit() - 1, phi = two_pi * NextUnit();
          const float r = std::sqrt(std::max(0.0f, 1 - z * z));
          direction = {r * std::cos(phi), r * std::sin(phi), z};
          local_position = direction * (shape.radius * std::cbrt(NextUnit()));
          break;
        }
        case ParticleShape::Cone: {
          const float phi = two_pi * NextUnit(), spread = std::sqrt(NextUnit());
          const float tilt = shape.angle * spread * std::numbers::pi_v<float> / 180;
          local_position = Vector3{std::cos(phi), std::sin(phi), 0} * (shape.radius * spread);
          direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
          break;
        }
        case ParticleShape::Box:
          local_position = {(NextUnit() - 0.5f) * shape.boxSize.x, (NextUnit() - 0.5f) * shape.boxSize.y,
                            (NextUnit() - 0.5f) * shape.boxSize.z};
          break;
        default:
          throw std::out_of_range("ParticleShape");
      }
    }
    Particle p;
    const float speed = Pick(main.startSpeed);
    p.lifetime = std::max(1e-3f, Pick(main.startLifetime));
    p.size = Pick(main.startSize);
    p.color = main.startColor;
    if (world_space) {
      const float along = count > 1 ? (i + 0.5f) / count : 0.5f;
      const Vector3 origin = Vector3::Lerp(from_world, to_world, along);
      p.position = Vector3(glm::vec3(matrix * glm::vec4(local_position.ToGlm(), 1.0f))) - here + origin;
      p.velocity = rotation * direction * speed;
    } else {
      p.position = local_position;
      p.velocity = direction * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& burst : emission.bursts)
    if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0)) return;
  // Age and move what is alive.
  Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSpace::Local) gravity = pose_.Rotation(transform()).Inverse() * gravity;
  // Aged and moved in place, then the survivors close up in their order (the dead are few).
  const Vector3 pull = gravity * seconds;  // velocity gained this step
  bool any_dead = false;
  for (Particle& p : particles_) {
    p.age += seconds;
    if (p.age >= p.lifetime) {
      any_dead = true;
      continue;
    }
    p.velocity += pull;
    p.position += p.velocity * seconds;
  }
  if (any_dead) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  const Vector3 here = pose_.Position(transform());
  if (isEmitting() && emission.enabled) {
    const float duration = std::max(kMinDuration, main.duration);
    float remaining = seconds;
    while (remaining > 0 && emitting_) {
      const float step = std::min(remaining, duration - cycle_time_);
      FireBursts(cycle_time_, cycle_time_ + step);
      rate_carry_ += std::max(0.0f, emission.rateOverTime) * step;
      const int due = static_cast<int>(rate_carry_);
      rate_carry_ -= static_cast<float>(due);
      Emit(due);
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
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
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
