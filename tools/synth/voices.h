#pragma once
// Reusable sound parts that clips add into a mono buffer at a start time (seconds).
// Amplitudes are linear; clips are normalised afterwards, so only their ratios matter.

#include <vector>

#include "dsp.h"

namespace synth {

// One decaying sine partial of a struck object.
struct Mode {
  double hz;
  double tau;  // seconds to fall to 1/e
  double amp;
};

// Struck object: a sum of decaying partials.
void AddModes(std::vector<double>& out, double start, const std::vector<Mode>& modes,
              double attack = 0.0008);
// Low body hit: a sine that falls from hzFrom to hzTo (time constant sweepTau) and decays.
void AddThud(std::vector<double>& out, double start, double hzFrom, double hzTo, double sweepTau,
             double decayTau, double amp);
// Band-passed noise burst around hz.
void AddNoiseBurst(std::vector<double>& out, Rng& rng, double start, double hz, double q,
                   double attack, double tau, double amp);
// Glockenspiel-like bar: bright, short partials above the fundamental.
void AddGlock(std::vector<double>& out, double start, double hz, double tau, double amp);
// Plucked synth note: detuned saws through a closing low-pass.
void AddPluck(std::vector<double>& out, double start, double hz, double tau, double amp,
              double brightness = 1.0);
// Held brassy note with vibrato that grows after the attack.
void AddBrass(std::vector<double>& out, double start, double hz, double length, double amp);

}  // namespace synth
