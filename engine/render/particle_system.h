#pragma once
// A particle system: billboards born by rate, distance and bursts, moved by their
// velocity and gravity, coloured and sized over their life. It simulates itself every
// frame after LateUpdate's tweens (game time), so it runs headless too; the renderer only
// draws what is there.
//
//   auto& sparks = *object->AddComponent<ParticleSystem>();
//   sparks.main.loop = false;
//   sparks.emission.rateOverTime = 0;
//   sparks.emission.bursts = {{0, 24}};
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_modules.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, same space
    float age = 0, lifetime = 1;  // seconds
    float size = 1;               // start size, world units
    Color color;                  // start colour
    // Kept by the system: position, velocity and age are worked out as they are read.
    std::uint32_t moved = 0;        // the system's steps applied so far
    std::uint32_t birth = kPlaced;  // its birth waiting to be placed, or kPlaced
    std::uint32_t bornStep = 0;     // the system's step number at its birth
    double born = 0;                // the system's clock at its birth, seconds
    static constexpr std::uint32_t kPlaced = 0xffffffffu;
  };

  ParticleSystem();

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleRendererModule renderer;

  // Starts (or restarts after Stop) a cycle; particles alive stay.
  void Play();
  // Stops emitting; live particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  void Clear() {
    particles_.clear();
    first_ = 0;
    one_lifetime_ = true;
    steps_.clear();
    births_.clear();
    batches_.clear();
  }
  // Emits count particles now, playing or not (up to maxParticles).
  void Emit(int count);
  // Advances by seconds (the system calls this itself with the frame's delta time).
  void Simulate(float seconds);
  void SetRandomSeed(std::uint32_t seed) { random_state_ = seed ? seed : 1; }

  bool isPlaying() const { return playing_; }
  // Playing and still inside its cycles (a finished one-shot system is not emitting).
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size() - first_); }
  float time() const { return cycle_time_; }  // seconds into the current cycle
  // The live particles, oldest first, moved up to now.
  std::span<const Particle> particles() const {
    if (!steps_.empty() || !births_.empty()) CatchUp();
    return std::span<const Particle>(particles_).subspan(first_);
  }

  // --- Drawn state of a particle
  Vector3 WorldPosition(const Particle& particle) const;
  Vector3 WorldVelocity(const Particle& particle) const;
  Color CurrentColor(const Particle& particle) const;
  float CurrentSize(const Particle& particle) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void EmitHere(int count);
  void EmitAt(int count, Vector3 from_world, Vector3 to_world);
  void FireBursts(float from, float to);
  // Places the particles not yet placed and applies the steps of motion logged since each
  // last moved.
  void CatchUp() const;
  // Steps over the particles that have reached their lifetime, or closes up after them.
  void DropDead();
  // Whether the particle's age, summed step by step, has reached its lifetime now.
  bool Dead(const Particle& particle);
  // Its age summed up to now, without applying the steps to it.
  float AgeNow(const Particle& particle);
  // Drops the births and steps that no live particle waits for.
  void DropSettled();
  float NextUnit();  // uniform in [0, 1)
  float Pick(const ParticleRange& range) { return range.min + (range.max - range.min) * NextUnit(); }

  // Where particles are, how fast they go and how old they are is worked out only when
  // someone reads them (particles()), with the same sums in the same order as a step each
  // frame would have done. Headless, most particles die unread. Deaths are told by the
  // clock: a particle's summed age can differ from the clock's count of its seconds only by
  // rounding, and only a particle that close to its lifetime has its age summed.
  mutable std::vector<Particle> particles_;
  // Dead particles before first_ wait there to be dropped in bulk: with one lifetime for
  // all, the dead are always the oldest, and dropping them then moves nothing.
  std::size_t first_ = 0;
  bool one_lifetime_ = true;  // every live particle has the lifetime of the oldest one
  double clock_ = 0;          // seconds simulated, summed in double
  std::uint64_t clock_steps_ = 0;  // steps summed into clock_
  double clock_error_ = 0;         // how far clock_ can be off the exact sum, seconds
  // Steps of one length in a row (a fixed frame rate): the age after k of them is
  // run_ages_[k], summed once for every particle born in the run.
  std::uint32_t run_start_ = 0;  // the step number the run starts at
  float run_seconds_ = 0;        // the length of each of its steps
  std::vector<float> run_ages_{0.0f};
  struct Step {
    float seconds;
    Vector3 pull;  // velocity gained, units per second
  };
  mutable std::vector<Step> steps_;  // not yet applied to every live particle, oldest first
  mutable std::uint32_t steps_base_ = 0;  // the step number of steps_.front()
  // A birth keeps the particle's random draws (drawn at emission, in order); its batch the
  // pose and shape it was emitted with.
  struct Batch {
    glm::mat4 matrix{1};  // world-space emission: the pose then
    Quaternion rotation;
    Vector3 here, from, to;  // the object's position, the path emitted along
    int count = 0;           // particles asked for
    bool world_space = false;
    ParticleShapeModule shape;
  };
  struct Birth {
    float draws[3];  // the shape's random draws, in [0, 1)
    float speed;
    int index;  // in its batch
    std::uint32_t batch;
  };
  void Place(Particle& particle) const;
  mutable std::vector<Birth> births_;
  mutable std::uint32_t births_base_ = 0;  // the birth number of births_.front()
  mutable std::vector<Batch> batches_;
  mutable std::uint32_t batches_base_ = 0;
  bool playing_ = false, emitting_ = false;
  float cycle_time_ = 0;
  float rate_carry_ = 0, distance_carry_ = 0;
  bool has_last_position_ = false;
  Vector3 last_position_;
  std::uint32_t random_state_;
};

}  // namespace engine
