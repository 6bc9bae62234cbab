#pragma once
// Building blocks for the clip maker: random numbers, oscillators, envelopes, filters.
// Times are in seconds, frequencies in Hz, levels linear (1 = full scale).

#include <cstdint>

namespace synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Seconds to a whole number of samples, rounded to nearest.
int Samples(double seconds);
// Frequency of a MIDI note number (69 = 440 Hz); fractional notes bend.
double MidiHz(double note);

// Deterministic generator (xorshift64*): one seed gives the same stream on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  std::uint64_t Next();
  double Unit();     // [0, 1)
  double Bipolar();  // [-1, 1)
  double Range(double lo, double hi);
  int Below(int n);  // 0 .. n-1

 private:
  std::uint64_t state_;
};

// Phase-accumulating oscillator. Phase in cycles, 0..1. Each call returns the value at the
// current phase, then advances by hz / kSampleRate.
class Osc {
 public:
  explicit Osc(double phase = 0.0) : phase_(phase) {}
  double Sine(double hz);
  double Saw(double hz);                         // band-limited
  double Square(double hz, double width = 0.5);  // band-limited, width 0..1
  double Triangle(double hz);
  double phase() const { return phase_; }

 private:
  void Advance(double hz);
  double phase_;
};

// Correction for a unit step at phase 0 of a naive wave with phase step dt (cycles per sample).
double PolyBlep(double phase, double dt);
// Band-limited saw read at a given phase; dt in cycles per sample.
double SawAt(double phase, double dt);

// Envelopes; t is time since the note started, 0 before it.
double Decay(double t, double tau);                 // exp(-t / tau)
double Punch(double t, double attack, double tau);  // linear rise, then exponential fall
struct Adsr {
  double attack = 0.01;
  double decay = 0.1;
  double sustain = 0.7;  // level 0..1
  double release = 0.2;
  // gate: how long the note is held before the release starts
  double At(double t, double gate) const;
};

// One-pole filter, 6 dB/octave.
class OnePole {
 public:
  explicit OnePole(double hz = 1000.0) { SetCutoff(hz); }
  void SetCutoff(double hz);
  double Lowpass(double x);
  double Highpass(double x) { return x - Lowpass(x); }

 private:
  double a_ = 1.0;
  double y_ = 0.0;
};

// Two-pole state-variable filter (trapezoidal), stable while its cutoff moves every sample.
class Svf {
 public:
  struct Out {
    double low;
    double band;
    double high;
  };
  Out Process(double x, double hz, double q);
  double Low(double x, double hz, double q) { return Process(x, hz, q).low; }
  double Band(double x, double hz, double q) { return Process(x, hz, q).band; }
  double High(double x, double hz, double q) { return Process(x, hz, q).high; }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

// Smooth saturation: about x for small x, never beyond +-1 / drive.
double SoftClip(double x, double drive = 1.0);
// Equal-power pan, pan -1 (left) .. 1 (right).
double PanLeft(double pan);
double PanRight(double pan);

}  // namespace synth
