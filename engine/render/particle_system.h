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
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_modules.h"
#include "engine/render/particle_ring.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, same space
    float age = 0, lifetime = 1;  // seconds
    float size = 1;               // start size, world units
    Color color;                  // start colour
    // Kept by the system: position, velocity and age are worked out as they are read. Until
    // the particle is placed, position holds the shape's random draws and velocity.x its speed.
    std::uint32_t moved = 0;        // the system's steps applied so far
    std::uint32_t batch = kPlaced;  // the emission it waits to be placed by, or kPlaced
    std::uint32_t bornStep = 0;     // the system's step number at its birth
    std::uint32_t index = 0;        // its place in that emission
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
  void Clear();
  // Emits count particles now, playing or not (up to maxParticles).
  void Emit(int count);
  // Advances by seconds (the system calls this itself with the frame's delta time).
  void Simulate(float seconds);
  void SetRandomSeed(std::uint32_t seed) { random_state_ = seed ? seed : 1; }

  bool isPlaying() const { return playing_; }
  // Playing and still inside its cycles (a finished one-shot system is not emitting).
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size() - first_) + unmade_; }
  float time() const { return cycle_time_; }  // seconds into the current cycle
  // The live particles, oldest first, moved up to now.
  std::span<const Particle> particles() const {
    if (!steps_.empty() || !batches_.empty()) CatchUp();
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
  // The object's world pose, read once a step: its position and, for world-space births,
  // what the world matrix is made of (the parent's matrix times the local one, as the
  // transform makes it).
  struct Here {
    Vector3 position;
    const Transform* parent = nullptr;
    glm::mat4 parentMatrix{1};  // while parent is set
  };
  Here ReadHere() const;
  // The transform's local matrix, made again only after its local pose changed.
  const glm::mat4& LocalMatrix();
  void EmitAt(int count, const Here& here, Vector3 from_world, Vector3 to_world);
  void FireBursts(float from, float to, const Here& here);
  // Makes the particles of the unmade emissions, places the particles not yet placed and
  // applies the steps of motion logged since each last moved.
  void CatchUp() const;
  void MakeUnmade() const;
  // Steps over the particles that have reached their lifetime, or closes up after them.
  void DropDead();
  void DropDeadUnmade(bool front_only);
  // Whether the particle's age, summed step by step, has reached its lifetime now.
  bool Dead(const Particle& particle);
  // Its age summed up to now, without applying the steps to it.
  float AgeNow(const Particle& particle);
  // Drops the emissions and steps that no live particle waits for.
  void DropSettled();
  static std::uint32_t NextState(std::uint32_t x) {  // xorshift32
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  }
  static float NextUnit(std::uint32_t& state);  // uniform in [0, 1)
  float NextUnit() { return NextUnit(random_state_); }
  static float Pick(const ParticleRange& range, std::uint32_t& state) {
    return range.min + (range.max - range.min) * NextUnit(state);
  }
  float Pick(const ParticleRange& range) { return Pick(range, random_state_); }
  // The lifetime of a particle emitted now.
  static float Lifetime(float picked) { return std::max(1e-3f, picked); }

  // Where particles are, how fast they go and how old they are is worked out only when
  // someone reads them (particles()), with the same sums in the same order as a step each
  // frame would have done. Headless, most particles die unread. Deaths are told by the
  // clock: a particle's summed age can differ from the clock's count of its seconds only by
  // rounding, and only a particle that close to its lifetime has its age summed. An emission
  // of one lifetime makes no particle records until they are read; headless, none are.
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
  // A particle not yet placed keeps its random draws (drawn at emission, in order); its
  // batch the pose and shape it was emitted with.
  struct Batch {
    glm::mat4 matrix{1};  // world-space emission: the pose then
    Quaternion rotation;
    Vector3 here, from, to;  // the object's position, the path emitted along
    int count = 0;           // particles asked for
    bool world_space = false;
    ParticleShapeModule shape;
    // An emission of one lifetime for all is kept unmade until its particles are read (or an
    // emission of mixed lifetimes follows): they are born, age and die together.
    int born = 0;              // particles it makes
    bool alive = false;        // unmade and not dead yet
    std::uint32_t random = 0;  // the random state before their draws
    int draws = 0;             // the shape's draws per particle
    ParticleRange speed, size;
    Color color;
    Particle head;  // what they share: lifetime, birth step and clock; never moved
  };
  // The batch number of the first unmade emission alive (or past the last batch); unmade_
  // counts their live particles.
  mutable std::uint32_t unmade_front_ = 0;
  mutable int unmade_ = 0;
  // The oldest live particle: a made one, or the head of the first live unmade emission.
  const Particle& Oldest() const {
    return first_ < particles_.size() ? particles_[first_] : batches_[unmade_front_ - batches_base_].head;
  }
  void Place(Particle& particle) const;
  mutable ParticleRing<Batch> batches_;
  mutable std::uint32_t batches_base_ = 0;
  bool playing_ = false, emitting_ = false;
  float cycle_time_ = 0;
  float rate_carry_ = 0, distance_carry_ = 0;
  bool has_last_position_ = false;
  Vector3 last_position_;
  glm::mat4 local_matrix_{1};  // LocalMatrix() at local_version_
  std::uint32_t local_version_ = 0;
  bool has_local_matrix_ = false;
  std::uint32_t random_state_;
};

}  // namespace engine
