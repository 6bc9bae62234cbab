#pragma once
// A car engine as a source: firing pulses, a half-rate rumble and combustion noise,
// through a body filter and an exhaust resonance. The caller owns the phases, so a loop
// can drive it with phases that return exactly to their start.

#include "dsp.h"

namespace synth {

class EngineVoice {
 public:
  // phase: firing cycle 0..1; half: cycle at half the firing rate 0..1;
  // dt: firing cycles per sample; noise: -1..1; brightness: 0 (far, idle) .. 1 (near, revving)
  double Sample(double phase, double half, double dt, double noise, double brightness);

 private:
  Svf body_;
  Svf exhaust_;
};

}  // namespace synth
