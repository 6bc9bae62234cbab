/*
 * Synthesises the voices of the background tune and sums them into a shared LoopMix. Each Play
 * function converts its start to a frame, runs its own clock from zero, shapes the sound with an
 * envelope and hands each sample to Add or AddPanned, which wrap it around the loop. Pad, snap,
 * hat and shaker draw from the caller's Rng, so changing the order of those calls changes the
 * rendered noise and pads.
 */
#include "bg_instruments.h"

#include <array>
#include <cmath>

#include "clip.h"

namespace synth {
namespace {
long long FrameAt(double seconds) { return static_cast<long long>(Samples(seconds)); }
double TimeOf(long long k) { return static_cast<double>(k) / kSampleRate; }
}  // namespace

// All four buffers get the same length, so a frame wraps to the same index in each of them.
LoopMix::LoopMix(std::size_t frames)
    : dryL(frames, 0.0), dryR(frames, 0.0), sendL(frames, 0.0), sendR(frames, 0.0) {}

void LoopMix::Add(long long frame, double left, double right, double send) {
  AddWrapped(dryL, frame, left);
  AddWrapped(dryR, frame, right);
  // The send is scaled from the already panned channels, so the reverb input keeps the voice's
  // stereo placement. The dry level does not depend on send.
  AddWrapped(sendL, frame, left * send);
  AddWrapped(sendR, frame, right * send);
}

void LoopMix::AddPanned(long long frame, double value, double pan, double send) {
  Add(frame, value * PanLeft(pan), value * PanRight(pan), send);
}

void PlayPad(LoopMix& mix, Rng& rng, double start, double length, double midi, double amp) {
  const Adsr env{0.6, 0.9, 0.75, 1.0};
  const double hz = MidiHz(midi);
  const std::array<double, 3> cents = {-9.0, 0.0, 9.0};
  const std::array<double, 3> pans = {-0.7, 0.0, 0.7};
  // Takes three random numbers per note. Braced initialisation evaluates left to right, so the
  // draws reach the oscillators in a fixed order.
  std::array<Osc, 3> oscs = {Osc(rng.Unit()), Osc(rng.Unit()), Osc(rng.Unit())};
  // The filters carry state from sample to sample, so each channel needs its own; a shared one
  // would blend left into right.
  Svf filterL;
  Svf filterR;
  const long long first = FrameAt(start);
  // Rendering runs past the note's length by the release time, leaving room for the envelope to
  // fade out.
  const long long count = FrameAt(length + env.release);
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    const double e = env.At(t, length);
    double l = 0.0;
    double r = 0.0;
    for (std::size_t v = 0; v < oscs.size(); ++v) {
      // 1200 cents make an octave, so 9 cents is a factor of about 1.0052: a 440 Hz note gets
      // voices near 437.7, 440 and 442.3 Hz.
      const double s = oscs[v].Saw(hz * std::pow(2.0, cents[v] / 1200.0));
      l += s * PanLeft(pans[v]);
      r += s * PanRight(pans[v]);
    }
    // The filter opens with the envelope, from 650 Hz at level 0 to 1200 Hz at level 1.
    const double cutoff = 650.0 + 550.0 * e;
    l = filterL.Low(l, cutoff, 0.7);
    r = filterR.Low(r, cutoff, 0.7);
    mix.Add(first + k, amp * e * l, amp * e * r, 0.55);
  }
}

void PlayBass(LoopMix& mix, double start, double length, double midi, double amp) {
  const Adsr env{0.008, 0.3, 0.65, 0.12};
  const double hz = MidiHz(midi);
  const long long first = FrameAt(start);
  const long long count = FrameAt(length + env.release);
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    const double p = kTwoPi * hz * t;
    // The fundamental and two harmonics can add up to at most 1.5 before SoftClip shapes them.
    const double v = std::sin(p) + 0.35 * std::sin(2.0 * p) + 0.15 * std::sin(3.0 * p);
    mix.AddPanned(first + k, amp * env.At(t, length) * SoftClip(v, 0.8), 0.0, 0.05);
  }
}

void PlayKeys(LoopMix& mix, double start, double length, double midi, double amp, double pan) {
  const double hz = MidiHz(midi);
  const double release = 0.25;
  const long long first = FrameAt(start);
  // Adds six release constants, here 1.5 s. By then held has fallen to about 0.0025, so the cut at
  // the end is faint.
  const long long count = FrameAt(length + 6.0 * release);
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    const double p = kTwoPi * hz * t;
    // The modulation depth starts at 1.65 and settles towards 0.25, so the attack has more
    // overtones than the sustained part.
    const double index = 1.4 * std::exp(-t / 0.18) + 0.25;  // brightness of the tine
    const double v =
        std::sin(p + index * std::sin(p)) + 0.2 * std::sin(2.0 * p) * std::exp(-t / 0.3);
    // Both branches give 1 at t equal to length, so the release begins without a step.
    const double held = t < length ? 1.0 : std::exp(-(t - length) / release);
    mix.AddPanned(first + k, amp * v * Punch(t, 0.004, 1.1) * held, pan, 0.4);
  }
}

void PlayPluck(LoopMix& mix, double start, double midi, double amp, double pan) {
  const double hz = MidiHz(midi);
  const long long first = FrameAt(start);
  const long long count = FrameAt(1.0);
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    const double p = kTwoPi * hz * t;
    // The second harmonic fades with a 0.05 s time constant, leaving nearly a pure sine after the
    // attack.
    const double v = std::sin(p) + 0.3 * std::sin(2.0 * p) * std::exp(-t / 0.05);
    mix.AddPanned(first + k, amp * v * Punch(t, 0.002, 0.15), pan, 0.35);
  }
}

void PlayKick(LoopMix& mix, double start, double amp) {
  const long long first = FrameAt(start);
  const long long count = FrameAt(0.5);
  double phase = 0.0;
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    const double hz = 48.0 + 72.0 * std::exp(-t / 0.035);
    mix.AddPanned(first + k, amp * std::sin(kTwoPi * phase) * Punch(t, 0.002, 0.15), 0.0, 0.03);
    // The pitch falls from 120 Hz towards 48 Hz, so phase is accumulated in cycles. Multiplying
    // the current hz by t would bend the pitch wrongly, because it applies the new frequency to
    // all the time already passed.
    phase += hz / kSampleRate;
  }
}

void PlaySnap(LoopMix& mix, Rng& rng, double start, double amp) {
  const long long first = FrameAt(start);
  const long long count = FrameAt(0.3);
  // Declared outside the loop because the filter's state must last for the whole hit.
  Svf band;
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    const double v = band.Band(rng.Bipolar(), 1900.0, 1.3) * Punch(t, 0.001, 0.045) +
                     0.4 * std::sin(kTwoPi * 220.0 * t) * Punch(t, 0.001, 0.03);
    mix.AddPanned(first + k, amp * v, 0.1, 0.3);
  }
}

void PlayHat(LoopMix& mix, Rng& rng, double start, double amp, double pan) {
  const long long first = FrameAt(start);
  const long long count = FrameAt(0.2);
  Svf high;
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    mix.AddPanned(first + k, amp * high.High(rng.Bipolar(), 8000.0, 0.7) * Punch(t, 0.0008, 0.028),
                  pan, 0.12);
  }
}

void PlayShaker(LoopMix& mix, Rng& rng, double start, double amp, double pan) {
  const long long first = FrameAt(start);
  const long long count = FrameAt(0.2);
  Svf band;
  for (long long k = 0; k < count; ++k) {
    const double t = TimeOf(k);
    mix.AddPanned(first + k, amp * band.Band(rng.Bipolar(), 5500.0, 1.0) * Punch(t, 0.01, 0.03),
                  pan, 0.12);
  }
}

}  // namespace synth
