/*
 * Supplies the noise, waves, envelopes and filters that sounds are built from, one sample per
 * call. Generators, oscillators and filters carry state between calls, so each voice needs its own
 * objects and must call them once per sample, in order. Envelopes, pan and the step correction
 * depend only on their arguments.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A zero state would stay zero for ever, so seed 0 is replaced. The first four values are dropped
// to mix the bits of small seeds.
Rng::Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ULL) {
  for (int i = 0; i < 4; ++i) Next();
}

std::uint64_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1DULL;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// never reaches 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Bipolar() { return 2.0 * Unit() - 1.0; }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
int Rng::Below(int n) { return n > 0 ? static_cast<int>(Unit() * n) : 0; }

void Osc::Advance(double hz) {
  phase_ += hz / kSampleRate;
  phase_ -= std::floor(phase_);
}

double Osc::Sine(double hz) {
  const double v = std::sin(kTwoPi * phase_);
  Advance(hz);
  return v;
}

// Advance accepts a negative hz, but the width of the step correction has to be positive, hence
// the abs.
double Osc::Saw(double hz) {
  const double v = SawAt(phase_, std::abs(hz) / kSampleRate);
  Advance(hz);
  return v;
}

double Osc::Square(double hz, double width) {
  const double dt = std::abs(hz) / kSampleRate;
  double v = phase_ < width ? 1.0 : -1.0;
  v += PolyBlep(phase_, dt);
  // Phase since the falling edge: at phase 0.5 and width 0.45 it is 0.05. That edge goes down, so
  // its correction is subtracted.
  double fall = phase_ + 1.0 - width;
  fall -= std::floor(fall);
  v -= PolyBlep(fall, dt);
  Advance(hz);
  return v;
}

double Osc::Triangle(double hz) {
  const double v = 4.0 * std::abs(phase_ - 0.5) - 1.0;
  Advance(hz);
  return v;
}

// Goes from -1 to 0 just after the step and from 0 to 1 just before it. A square at phase 0 thus
// reads 1 - 1 = 0, midway through its jump. A dt of zero returns early and avoids the division.
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double SawAt(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

double Decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

double Punch(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

double Adsr::At(double t, double gate) const {
  auto held = [this](double u) {
    if (u < 0.0) return 0.0;
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
  };
  // The release starts from the level reached at gate, even in mid-attack, so there is no jump.
  // Halfway through, a quarter of that level is left.
  if (t < gate) return held(t);
  const double r = (t - gate) / release;
  return r >= 1.0 ? 0.0 : held(gate) * (1.0 - r) * (1.0 - r);
}

void OnePole::SetCutoff(double hz) { a_ = 1.0 - std::exp(-kTwoPi * hz / kSampleRate); }

double OnePole::Lowpass(double x) {
  y_ += a_ * (x - y_);
  return y_;
}

Svf::Out Svf::Process(double x, double hz, double q) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 19845 Hz.
  const double fc = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(kPi * fc / kSampleRate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // Both states are updated only after v1 and v2 have been computed from the old ones.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

double SoftClip(double x, double drive) { return std::tanh(x * drive) / drive; }

// At pan 0 both sides get about 0.707; the squares of left and right always add up to 1.
double PanLeft(double pan) { return std::cos((std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0); }
double PanRight(double pan) { return std::sin((std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0); }

}  // namespace synth
