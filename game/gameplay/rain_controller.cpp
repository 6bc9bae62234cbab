/*
 * Switches two particle systems between dry and rainy spells by setting their emission rates, with
 * a repeating check that compares the time since the last switch with a randomly drawn spell
 * length.
 */
#include "game/gameplay/rain_controller.h"

#include "engine/core/random.h"
#include "engine/core/world.h"

void RainController::Awake() { RegisterMethod("CheckRainStart", [this] { CheckRainStart(); }); }

void RainController::Start() {
  _time = Now();
  _rainStartStopTime = engine::Random::Range(25, 35);
  StopRain();
  InvokeRepeating("CheckRainStart", 5, 5);
}

double RainController::Now() const { return gameObject().world().unscaledTime(); }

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
  const double now = Now();
  const auto elapsed = static_cast<long long>(now - _time);  // whole seconds
  // The comparison is strict and made only every 5 s: a drawn length of 25 is not yet passed at 25
  // s, so the switch comes at about 30 s.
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
