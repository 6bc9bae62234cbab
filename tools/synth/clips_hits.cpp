// Bumps between cars and the comic hit of a walker.

#include <algorithm>
#include <cmath>

#include "clips.h"
#include "voices.h"

namespace synth {
namespace {
// Small loose parts rattling after a hit.
void AddRattle(std::vector<double>& out, Rng& rng, double from, double to, int count, double amp) {
  // Spreads count bursts evenly between from and to, each with its own jitter, pitch and a falling
  // level.
  for (int k = 0; k < count; ++k) {
    // s runs from 0 to 1; the max keeps a count of 1 from dividing by zero.
    const double s = static_cast<double>(k) / std::max(1, count - 1);
    // With seven bursts from 0.13 to 0.38 the spacing is about 42 ms, so a jitter of up to 15 ms
    // either way cannot swap neighbours.
    const double at = from + (to - from) * s + 0.015 * rng.Bipolar();
    // Jitter can pull a burst before the start of the clip, hence the clamp. The last burst plays
    // at 0.3 of amp, so 0.35 ends at 0.105.
    AddNoiseBurst(out, rng, std::max(0.0, at), rng.Range(2200.0, 4200.0), 3.0, 0.0005, 0.006,
                  amp * (1.0 - 0.7 * s));
  }
}
}  // namespace

Clip MakeCarHitDefault() {
  Clip clip = MonoClip(0.45);
  Rng rng(0xB0B0);
  // All layers start at 0.0 so that they are heard as a single impact.
  AddThud(clip.left, 0.0, 125.0, 55.0, 0.03, 0.09, 1.0);
  AddNoiseBurst(clip.left, rng, 0.0, 650.0, 0.7, 0.001, 0.025, 0.9);
  AddModes(clip.left, 0.0, {{430.0, 0.035, 0.25}, {770.0, 0.02, 0.12}});
  FinishOneShot(clip, 0.0005, 0.05, 0.8);
  return clip;
}

Clip MakeCarHit(int variant) {
  // Each variant gets its own repeatable noise stream: variant 0 seeds with 3234, variant 1 with
  // 4211.
  Rng rng(0xCA2 + static_cast<std::uint64_t>(variant) * 977);
  Clip clip;
  switch (variant) {
    case 0: {  // metal clunk: panel dent with a short ring
      clip = MonoClip(0.6);
      AddThud(clip.left, 0.0, 100.0, 50.0, 0.025, 0.11, 1.0);
      // The frequencies are not whole multiples of the lowest (527 / 312 is about 1.69), which
      // makes the ring sound like metal and not like a note.
      AddModes(clip.left, 0.0,
               {{312.0, 0.16, 0.35},
                {527.0, 0.12, 0.3},
                {801.0, 0.08, 0.22},
                {1147.0, 0.06, 0.14},
                {1615.0, 0.045, 0.1}});
      AddNoiseBurst(clip.left, rng, 0.0, 1500.0, 0.9, 0.0005, 0.015, 0.6);
      break;
    }
    case 1: {  // light plastic bump
      clip = MonoClip(0.35);
      AddThud(clip.left, 0.0, 190.0, 95.0, 0.015, 0.05, 0.9);
      AddModes(clip.left, 0.0, {{620.0, 0.03, 0.4}, {1013.0, 0.02, 0.2}, {1574.0, 0.012, 0.1}});
      AddNoiseBurst(clip.left, rng, 0.0, 2400.0, 1.0, 0.0005, 0.006, 0.4);
      break;
    }
    case 2: {  // heavy crunch: deep body, crumpling sheet
      clip = MonoClip(0.8);
      AddThud(clip.left, 0.0, 80.0, 38.0, 0.04, 0.15, 1.0);
      AddNoiseBurst(clip.left, rng, 0.0, 900.0, 0.6, 0.001, 0.05, 0.7);
      // Eighteen grains in 12 ms slots. Jitter is below 8 ms, so they stay in order with at least
      // 4 ms between starts, and the last begins before 0.217 s. Their level falls from 0.55 to
      // about 0.07.
      for (int k = 0; k < 18; ++k) {
        // Drawn in its own statement so that it comes before the Range draw below; C++ does not
        // fix the order in which arguments of one call are evaluated.
        const double at = 0.005 + 0.012 * k + 0.008 * rng.Unit();
        AddNoiseBurst(clip.left, rng, at, rng.Range(1200.0, 3200.0), 2.0, 0.0005, 0.008,
                      0.55 * std::exp(-0.12 * k));
      }
      AddModes(clip.left, 0.0, {{233.0, 0.2, 0.15}, {419.0, 0.14, 0.12}, {688.0, 0.1, 0.08}});
      break;
    }
    case 3: {  // bright clang that rings
      clip = MonoClip(1.0);
      AddThud(clip.left, 0.0, 140.0, 70.0, 0.02, 0.06, 0.7);
      AddModes(clip.left, 0.0,
               {{884.0, 0.32, 0.3},
                {1379.0, 0.25, 0.22},
                {2033.0, 0.18, 0.16},
                {2784.0, 0.12, 0.1},
                {3721.0, 0.08, 0.07},
                {1193.0, 0.28, 0.12}});
      AddNoiseBurst(clip.left, rng, 0.0, 3500.0, 1.2, 0.0003, 0.005, 0.5);
      break;
    }
    // Takes variant 4 and also any value outside 0..4, so clip is assigned on every path before
    // the finishing step.
    default: {  // double knock with a rattle
      clip = MonoClip(0.6);
      AddThud(clip.left, 0.0, 115.0, 60.0, 0.02, 0.07, 1.0);
      AddNoiseBurst(clip.left, rng, 0.0, 800.0, 0.8, 0.001, 0.02, 0.6);
      // The second knock comes 95 ms after the first. Its thud, noise and modes share that time
      // and have to move together, with the rattle following at 0.13.
      AddThud(clip.left, 0.095, 150.0, 75.0, 0.02, 0.06, 0.6);
      AddNoiseBurst(clip.left, rng, 0.095, 1000.0, 0.8, 0.001, 0.015, 0.4);
      AddModes(clip.left, 0.095, {{540.0, 0.04, 0.18}, {905.0, 0.03, 0.1}});
      AddRattle(clip.left, rng, 0.13, 0.38, 7, 0.35);
      break;
    }
  }
  FinishOneShot(clip, 0.0005, 0.06, 0.8);
  return clip;
}

Clip MakeBoyHit() {
  Clip clip = MonoClip(0.85);
  Rng rng(0xB07);
  // bonk: a hollow knock
  AddThud(clip.left, 0.0, 720.0, 430.0, 0.012, 0.05, 0.6);
  AddModes(clip.left, 0.0, {{680.0, 0.03, 0.2}, {1130.0, 0.018, 0.1}});
  AddThud(clip.left, 0.0, 190.0, 95.0, 0.02, 0.06, 0.5);
  AddNoiseBurst(clip.left, rng, 0.0, 3000.0, 1.0, 0.0003, 0.003, 0.35);
  // boing: a spring whose wobble dies out while its pitch climbs
  const double start = 0.045;
  double phase = 0.0;
  OnePole soft(2600.0);
  // Rounding to a whole sample can leave the first t a hair below zero; Punch returns 0 there.
  for (auto i = static_cast<std::size_t>(Samples(start)); i < clip.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate - start;
    // Climbs from 165 Hz towards 280 Hz, passing about 238 Hz after 0.12 s.
    const double base = 165.0 + 115.0 * (1.0 - std::exp(-t / 0.12));
    const double wobble = 1.0 + 0.24 * std::exp(-t / 0.3) * std::sin(kTwoPi * 13.0 * t);
    // The pitch changes every sample, so phase is summed step by step; sin(2 pi hz t) with a
    // moving hz would give the wrong pitch. The wrap keeps phase in the range the triangle below
    // relies on.
    phase += base * wobble / kSampleRate;
    phase -= std::floor(phase);
    // Sine plus a triangle that is 1 at phase 0 and -1 at phase 0.5; the weights add up to 1, so
    // wave stays within -1..1.
    const double wave = 0.7 * std::sin(kTwoPi * phase) + 0.3 * (4.0 * std::abs(phase - 0.5) - 1.0);
    clip.left[i] += 0.75 * soft.Lowpass(wave) * Punch(t, 0.006, 0.22);
  }
  FinishOneShot(clip, 0.0005, 0.08, 0.8);
  return clip;
}

}  // namespace synth
