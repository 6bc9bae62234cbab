/*
 * Switches two particle systems between dry and raining once the wall-clock time since the last
 * switch exceeds a randomly drawn limit. Awake registers the check under the name that Start gives
 * to InvokeRepeating, so the two strings must match.
 */
#include "game/gameplay/rain_controller.h"

#include <chrono>

#include "engine/core/random.h"

RainController::RainController() : _time(engine::WallClock::Now()) {}

void RainController::Awake() { RegisterMethod("CheckRainStart", [this] { CheckRainStart(); }); }

void RainController::Start() {
  _time = engine::WallClock::Now();
  _rainStartStopTime = engine::Random::Range(25, 35);
  StopRain();
  InvokeRepeating("CheckRainStart", 5, 5);
}

void RainController::SetRate(const engine::Ref<engine::ParticleSystem>& system, float rate) {
  if (system) system->emission.rateOverTime = rate;
}

void RainController::StopRain() {
  SetRate(rain, 0);
  SetRate(rainDropRing, 0);
}

void RainController::StartRain() {
  SetRate(rain, static_cast<float>(_rainParticleCount));
  SetRate(rainDropRing, static_cast<float>(_rainDropParticle));
}

void RainController::CheckRainStart() {
  const auto now = engine::WallClock::Now();
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - _time).count();
  // Elapsed time is cut to whole seconds and compared strictly: with a limit of 30, a check at
  // 30.9 s still waits for the next one.
  if (!(_rainStartStopTime < elapsed)) return;
  if (!_isRainStart) {
    StartRain();
    _isRainStart = true;
    _rainStartStopTime = engine::Random::Range(110, 130);
  } else {
    StopRain();
    _isRainStart = false;
    _rainStartStopTime = engine::Random::Range(25, 35);
  }
  _time = now;
}
