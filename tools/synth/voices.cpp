/*
 * Mixes synthesised notes and hits into a caller's mono buffer, adding to what is there so that
 * sounds can overlap. Each voice turns its start and length into an index range clipped to the
 * buffer, then works out every sample from the time since start. The buffer never grows, so a tail
 * that runs past its end is cut off. Oscillators and filters are local to a call, so no voice
 * state carries over between notes.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace synth {
namespace {
// Samples from start to the end of the buffer, capped at length seconds.
struct Span {
  std::size_t first;
  std::size_t last;
};
Span SpanOf(const std::vector<double>& out, double start, double length) {
  const auto first = static_cast<std::size_t>(std::max(0, Samples(start)));
  const auto want = static_cast<std::size_t>(std::max(0, Samples(start + length)));
  return {std::min(first, out.size()), std::min(want, out.size())};
}
// Measured from the exact start, not from the first index, so a negative start enters the sound
// partway through.
double TimeAt(std::size_t i, double start) { return static_cast<double>(i) / kSampleRate - start; }
}  // namespace

void AddModes(std::vector<double>& out, double start, const std::vector<Mode>& modes,
              double attack) {
  double longest = 0.0;
  for (const Mode& m : modes) longest = std::max(longest, m.tau);
  // After 8 time constants a partial is down to about 0.0003 of its level, so the slowest one sets
  // the length.
  const Span span = SpanOf(out, start, attack + 8.0 * longest);
  for (std::size_t i = span.first; i < span.last; ++i) {
    const double t = TimeAt(i, start);
    double v = 0.0;
    for (const Mode& m : modes) v += m.amp * std::sin(kTwoPi * m.hz * t) * Punch(t, attack, m.tau);
    out[i] += v;
  }
}

void AddThud(std::vector<double>& out, double start, double hzFrom, double hzTo, double sweepTau,
             double decayTau, double amp) {
  const Span span = SpanOf(out, start, 8.0 * decayTau);
  double phase = 0.0;
  for (std::size_t i = span.first; i < span.last; ++i) {
    const double t = TimeAt(i, start);
    const double hz = hzTo + (hzFrom - hzTo) * std::exp(-t / sweepTau);
    const double v = std::sin(kTwoPi * phase) + 0.15 * std::sin(2.0 * kTwoPi * phase);
    out[i] += amp * v * Punch(t, 0.0015, decayTau);
    // Phase is summed in cycles because the pitch moves; multiplying the current hz by t would
    // bend the sweep. From 200 to 50 Hz with sweepTau 0.05, hz is about 105 at t = 0.05.
    phase += hz / kSampleRate;
  }
}

void AddNoiseBurst(std::vector<double>& out, Rng& rng, double start, double hz, double q,
                   double attack, double tau, double amp) {
  const Span span = SpanOf(out, start, attack + 8.0 * tau);
  Svf filter;
  for (std::size_t i = span.first; i < span.last; ++i) {
    const double t = TimeAt(i, start);
    out[i] += amp * filter.Band(rng.Bipolar(), hz, q) * Punch(t, attack, tau);
  }
}

void AddGlock(std::vector<double>& out, double start, double hz, double tau, double amp) {
  AddModes(out, start,
           {{hz, tau, amp},
            {hz * 2.756, tau * 0.45, amp * 0.32},
            {hz * 5.404, tau * 0.22, amp * 0.12},
            {hz * 8.933, tau * 0.12, amp * 0.05}},
           0.0006);
}

void AddPluck(std::vector<double>& out, double start, double hz, double tau, double amp,
              double brightness) {
  const Span span = SpanOf(out, start, 0.003 + 7.0 * tau);
  Osc a(0.0);
  Osc b(0.37);
  Svf filter;
  for (std::size_t i = span.first; i < span.last; ++i) {
    const double t = TimeAt(i, start);
    // The saws sit 0.6% apart, so at 440 Hz they beat about 2.6 times a second.
    const double raw = 0.5 * (a.Saw(hz * 0.997) + b.Saw(hz * 1.003));
    // At brightness 1 the cutoff falls from 10.2 times hz towards 1.2 times hz.
    const double cutoff = hz * (1.2 + brightness * 9.0 * std::exp(-t / 0.07));
    out[i] += amp * filter.Low(raw, cutoff, 0.9) * Punch(t, 0.003, tau);
  }
}

void AddBrass(std::vector<double>& out, double start, double hz, double length, double amp) {
  const Adsr env{0.03, 0.35, 0.65, 0.5};
  const Span span = SpanOf(out, start, length + env.release);
  Osc a(0.0);
  Osc b(0.21);
  Osc c(0.63);
  Svf filter;
  for (std::size_t i = span.first; i < span.last; ++i) {
    const double t = TimeAt(i, start);
    // Vibrato depth is zero until 0.25 s, 0.003 at 0.45 s and a full 0.006 from 0.65 s.
    const double depth = 0.006 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
    const double f = hz * (1.0 + depth * std::sin(kTwoPi * 5.5 * t));
    // 2.6 is the sum of the weights 1, 1 and 0.6; the square sounds an octave lower.
    const double raw = (a.Saw(f * 0.996) + b.Saw(f * 1.004) + 0.6 * c.Square(f * 0.5)) / 2.6;
    const double e = env.At(t, length);
    // The envelope drives the cutoff as well as the level, so louder moments are also brighter.
    const double cutoff = hz * (1.5 + 5.0 * e * (0.6 + 0.4 * std::exp(-t / 0.15)));
    out[i] += amp * e * filter.Low(raw, cutoff, 0.8);
  }
}

}  // namespace synth
