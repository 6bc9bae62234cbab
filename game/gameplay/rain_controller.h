#pragma once
// Timed rain of a play scene: starts dry, then alternates 110 to 129 s of rain with 25 to
// 34 s of dry weather, switching only at its checks every 5 s. Timed on the world's unscaled
// game time, so a device clock set back or forward changes nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

class RainController : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> rain;          // set in the scene: the falling rain
  engine::Ref<engine::ParticleSystem> rainDropRing;  // set in the scene: rings on the ground

  void StartRain();
  void StopRain();
  // Run every 5 s by name ("CheckRainStart").
  void CheckRainStart();

  bool IsRaining() const { return _isRainStart; }
  int RainStartStopTime() const { return _rainStartStopTime; }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  double Now() const;
  static void SetRate(const engine::Ref<engine::ParticleSystem>& system, float rate);

  double _time = 0;  // unscaled game time of the last switch, seconds
  bool _isRainStart = false;
  const int _rainParticleCount = 100;  // per second while raining
  const int _rainDropParticle = 125;
  int _rainStartStopTime = 30;  // whole seconds until the next switch
};
