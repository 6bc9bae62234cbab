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
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/particle_modules.h"
#include "engine/render/particle_pose.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, same space
    float age = 0, lifetime = 1;  // seconds
    float size = 1;               // start size, world units
    Color color;                  // start colour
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
  void Clear() { particles_.clear(); }
  // Emits count particles now, playing or not (up to maxParticles).
  void Emit(int count);
  // Advances by seconds (the system calls this itself with the frame's delta time).
  void Simulate(float seconds);
  void SetRandomSeed(std::uint32_t seed) { random_state_ = seed ? seed : 1; }

  bool isPlaying() const { return playing_; }
  // Playing and still inside its cycles (a finished one-shot system is not emitting).
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycle_time_; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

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
  void EmitAt(int count, Vector3 from_world, Vector3 to_world);
  void FireBursts(float from, float to);
  float NextUnit();  // uniform in [0, 1)
  float Pick(const ParticleRange& range) { return range.min + (range.max - range.min) * NextUnit(); }

  std::vector<Particle> particles_;
  mutable ParticlePose pose_;  // the transform's world pose, read again only after it changed
  bool playing_ = false, emitting_ = false;
  float cycle_time_ = 0;
  float rate_carry_ = 0, distance_carry_ = 0;
  bool has_last_position_ = false;
  Vector3 last_position_;
  std::uint32_t random_state_;
};

}  // namespace engine
