/*
 * Mixes pulses, rumble and noise from the caller's phases, filters the mix along two parallel
 * paths and saturates their sum. Only the filters keep state.
 */
#include "engine_voice.h"

#include <cmath>

namespace synth {

double EngineVoice::Sample(double phase, double half, double dt, double noise, double brightness) {
  const double saw = SawAt(phase, dt);
  // each firing: a sharp rise that dies away within the cycle
  const double pop = std::exp(-7.0 * phase) + 0.5 * PolyBlep(phase, dt) - 0.14;
  const double rumble = std::sin(kTwoPi * half) + 0.3 * std::sin(2.0 * kTwoPi * half + 0.7);
  const double bang = noise * std::pow(1.0 - phase, 3.0);
  const double raw = 0.4 * saw + 0.6 * pop + 0.3 * rumble + 0.35 * bang;
  const double firingHz = dt * kSampleRate;
  // Follows the engine speed: 55 Hz at brightness 0.27 gives about 573 Hz.
  const double cutoff = 200.0 + firingHz * (3.0 + 14.0 * brightness);
  const double body = body_.Low(raw, cutoff, 0.9);
  const double pipe = exhaust_.Band(raw, 380.0 + 300.0 * brightness, 2.5);
  return SoftClip(1.4 * (body + 0.35 * pipe), 1.0);
}

}  // namespace synth
