// Car sounds: tyre squeal, horn, engine loop, driving away.

#include <algorithm>
#include <cmath>

#include "clips.h"
#include "engine_voice.h"
#include "voices.h"

namespace synth {

Clip MakeCarDrift() {
  const double length = 1.3;
  Clip clip = MonoClip(length);
  Rng rng(0xD21F7);
  OnePole jitterA(22.0);
  OnePole jitterB(9.0);
  Svf band;
  Svf hiss;
  OnePole hissLow(700.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < clip.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double ja = 9.0 * jitterA.Lowpass(rng.Bipolar());   // about -1..1, fast
    const double jb = 14.0 * jitterB.Lowpass(rng.Bipolar());  // about -1..1, slow
    // pitch: bites high, then slides down as the car settles
    const double hz =
        1420.0 - 480.0 * std::pow(t / length, 1.4) + 35.0 * std::sin(kTwoPi * 6.5 * t) + 45.0 * ja;
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    const double tone = std::sin(kTwoPi * phase) + 0.35 * std::sin(2.0 * kTwoPi * phase + 0.5) +
                        0.12 * std::sin(3.0 * kTwoPi * phase);
    const double n = rng.Bipolar();
    const double squeal = band.Band(n, hz * 1.02, 7.0);
    const double rubber = hissLow.Highpass(hiss.Low(n, 3800.0, 0.7));
    const double tail = length - t < 0.5 ? std::pow((length - t) / 0.5, 1.5) : 1.0;
    const double env = std::min(t / 0.05, 1.0) * tail * (0.85 + 0.15 * jb);
    clip.left[i] = env * (0.5 * tone + 1.4 * squeal + 0.25 * rubber);
  }
  FinishOneShot(clip, 0.002, 0.05, 1.2);
  return clip;
}

Clip MakeCarHorn() {
  Clip clip = MonoClip(0.8);
  // two honks, short then long: start and end, seconds
  const double honks[2][2] = {{0.0, 0.16}, {0.25, 0.66}};
  const double low = 392.0;   // G4
  const double high = 494.0;  // B4, a major third above
  Osc a1, a2(0.3), b1(0.5), b2(0.8);
  Svf horn;
  Svf top;
  for (std::size_t i = 0; i < clip.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double gate = 0.0;
    double since = 1.0;
    for (const auto& h : honks) {
      const double u = t - h[0];
      if (u < 0.0) continue;
      const double on = std::min(u / 0.006, 1.0);
      const double off = t > h[1] ? std::max(0.0, 1.0 - (t - h[1]) / 0.035) : 1.0;
      if (on * off > gate) {
        gate = on * off;
        since = u;
      }
    }
    const double bend = 1.0 - 0.03 * std::exp(-since / 0.015);  // diaphragm starting up
    const double raw = 0.5 * a1.Square(low * bend, 0.45) + 0.3 * a2.Saw(low * bend) +
                       0.5 * b1.Square(high * bend, 0.45) + 0.3 * b2.Saw(high * bend);
    const double shaped = 0.8 * horn.Band(raw, 1100.0, 1.5) + 0.5 * top.Low(raw, 2800.0, 0.7);
    clip.left[i] = gate * shaped;
  }
  FinishOneShot(clip, 0.001, 0.04, 2.5);
  return clip;
}

Clip MakeCarEngine() {
  // 4 s; every component makes a whole number of cycles in it, so the end meets the start.
  const double seconds = 4.0;
  const double firing = 55.0;    // Hz: 220 cycles, half rate 110 cycles
  const double wobbleHz = 0.75;  // 3 cycles
  const double wobble = 0.9;     // Hz of firing-rate swing
  const double swellHz = 0.5;    // 2 cycles
  Clip clip = MonoClip(seconds);
  const std::size_t n = clip.Frames();
  Rng rng(0xE61E);
  std::vector<double> noise(n);
  for (double& v : noise) v = rng.Bipolar();
  EngineVoice voice;
  // three passes: the filters reach their steady state; keep the last
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // phase = integral of firing + wobble * sin(2 pi wobbleHz t)
      const double cycles =
          firing * t + wobble / (kTwoPi * wobbleHz) * (1.0 - std::cos(kTwoPi * wobbleHz * t));
      const double hz = firing + wobble * std::sin(kTwoPi * wobbleHz * t);
      const double phase = cycles - std::floor(cycles);
      const double half = 0.5 * cycles - std::floor(0.5 * cycles);
      const double swell = 1.0 + 0.08 * std::sin(kTwoPi * swellHz * t);
      const double v = voice.Sample(phase, half, hz / kSampleRate, noise[i], 0.22 + 0.05 * swell);
      if (pass == 2) clip.left[i] = swell * v;
    }
  }
  ProcessLooped(clip.left, 3, [lp = OnePole(15.0)](double x) mutable { return x - lp.Lowpass(x); });
  Normalise(clip, -1.0);
  return clip;
}

namespace {
// Firing rate of a car pulling away in first gear, shifting, then second gear (Hz).
double PullAwayHz(double t) {
  if (t < 0.95) return 55.0 + 78.0 * std::pow(t / 0.95, 0.8);
  if (t < 1.08) return 133.0 - 48.0 * std::sin(0.5 * kPi * (t - 0.95) / 0.13);
  return 85.0 + 48.0 * std::pow((t - 1.08) / 1.22, 0.8);
}
}  // namespace

Clip MakeCarExit(int variant) {
  Rng rng(0xE817 + static_cast<std::uint64_t>(variant));
  EngineVoice voice;
  Svf road;
  double phase = 0.0;
  double half = 0.0;
  Clip clip;
  if (variant == 0) {  // pulls away with a gear change, fading into the distance
    clip = MonoClip(2.3);
    for (std::size_t i = 0; i < clip.Frames(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double hz = PullAwayHz(t);
      const bool shifting = t > 0.95 && t < 1.1;
      const double distance = 1.0 + 3.2 * std::pow(t, 1.6);
      const double near = 1.0 / distance;
      const double throttle = shifting ? 0.35 : 1.0;
      const double v = voice.Sample(phase, half, hz / kSampleRate, rng.Bipolar(),
                                    (0.3 + 0.55 * throttle) * std::sqrt(near));
      const double tyres = road.Low(rng.Bipolar(), 300.0 + 900.0 * near, 0.7);
      clip.left[i] = near * (v * (0.6 + 0.4 * throttle) + 0.25 * tyres);
      phase += hz / kSampleRate;
      half += 0.5 * hz / kSampleRate;
      phase -= std::floor(phase);
      half -= std::floor(half);
    }
    // short chirp as the tyres bite
    Svf chirp;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Samples(0.2)); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      clip.left[i] +=
          0.6 * chirp.Band(rng.Bipolar(), 1300.0 - 500.0 * t, 6.0) * Punch(t, 0.01, 0.05);
    }
  } else {  // passes close by: Doppler drop in pitch, loudest at the pass
    clip = MonoClip(2.0);
    const double pass = 0.75;    // s, closest point
    const double speed = 22.0;   // m/s
    const double closest = 3.0;  // m
    const double sound = 343.0;  // m/s
    Svf swish;
    for (std::size_t i = 0; i < clip.Frames(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double x = speed * (t - pass);
      const double r = std::sqrt(x * x + closest * closest);
      const double receding = speed * x / r;  // m/s, positive once past
      const double hz = (82.0 + 28.0 * t / 2.0) * sound / (sound + receding);
      const double near = closest / r;
      const double v =
          voice.Sample(phase, half, hz / kSampleRate, rng.Bipolar(), 0.25 + 0.6 * near);
      const double n = rng.Bipolar();
      const double tyres = road.Low(n, 300.0 + 1500.0 * std::sqrt(near), 0.7);
      const double air = swish.Band(n, 700.0 * sound / (sound + receding), 1.2);
      clip.left[i] = near * (v + 0.3 * tyres + 0.35 * near * air);
      phase += hz / kSampleRate;
      half += 0.5 * hz / kSampleRate;
      phase -= std::floor(phase);
      half -= std::floor(half);
    }
  }
  AddRoom(clip, 0.08, 0.4, 0.6);
  FinishOneShot(clip, 0.01, 0.3, 0.8);
  return clip;
}

}  // namespace synth
