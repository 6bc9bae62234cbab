// Interface sounds: button click, coin collect, unlock fanfare.

#include <algorithm>
#include <array>
#include <cmath>

#include "clips.h"
#include "voices.h"

namespace synth {

Clip MakeClick() {
  Clip clip = MonoClip(0.09);
  Rng rng(0xC11C);
  OnePole air(3500.0);
  Osc body;
  for (std::size_t i = 0; i < clip.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Starts at 1600 Hz and is down to about 1189 Hz after 8 ms.
    const double hz = 950.0 + 650.0 * std::exp(-t / 0.008);  // quick downward blip
    // The moving pitch needs an oscillator that carries its phase; the pop below has a fixed pitch
    // and can be computed straight from t.
    const double blip = body.Sine(hz) * Punch(t, 0.0005, 0.013);
    const double pop = 0.45 * std::sin(kTwoPi * 340.0 * t) * Punch(t, 0.001, 0.018);
    const double tick = 0.3 * air.Highpass(rng.Bipolar()) * Decay(t, 0.0015);
    clip.left[i] = 0.8 * blip + pop + tick;
  }
  FinishOneShot(clip, 0.0004, 0.02);
  return clip;
}

Clip MakeCoinWin() {
  Clip clip = MonoClip(1.5);
  Rng rng(0xC014);
  // a run of coins landing, rising through a pentatonic scale (MIDI notes)
  const std::array<double, 7> run = {84, 86, 88, 91, 93, 96, 98};
  // Start time of the next coin. Each step adds 55 to 67 ms, so the run takes 0.385 to 0.469 s and
  // everything after it shifts along.
  double t = 0.0;
  for (std::size_t k = 0; k < run.size(); ++k) {
    // Later coins are louder: about 0.45 for the first and 0.75 for the last, each varied by up to
    // 0.05. All variation comes from one rng, so an added or removed draw changes every later one.
    const double amp = 0.45 + 0.05 * static_cast<double>(k) + 0.05 * rng.Bipolar();
    AddGlock(clip.left, t, MidiHz(run[k] + 0.08 * rng.Bipolar()), 0.16, amp);
    AddNoiseBurst(clip.left, rng, t, 6500.0, 1.5, 0.0005, 0.004, 0.25 * amp);
    t += 0.055 + 0.012 * rng.Unit();
  }
  // the closing "ba-ding"
  const double last = t + 0.03;
  AddGlock(clip.left, last, MidiHz(95), 0.07, 0.7);
  // The "ding" follows the "ba" by 75 ms, with its noise burst at the same time.
  AddModes(clip.left, last + 0.075,
           {{MidiHz(100), 0.45, 1.0}, {MidiHz(100) * 2.0, 0.2, 0.25}, {MidiHz(107), 0.3, 0.2}});
  AddNoiseBurst(clip.left, rng, last + 0.075, 7000.0, 1.2, 0.0005, 0.006, 0.3);
  // sparkle
  for (int k = 0; k < 14; ++k) {
    // The last sparkle starts at most 0.835 s after last, which is at most 0.499 s, so even the
    // latest one begins by about 1.33 s in the 1.5 s clip.
    const double at = last + 0.1 + 0.055 * k + 0.02 * rng.Unit();
    AddModes(clip.left, at, {{rng.Range(4200.0, 7600.0), 0.035, 0.16 * std::exp(-0.12 * k)}});
  }
  AddRoom(clip, 0.25, 0.65, 0.4);
  FinishOneShot(clip, 0.0005, 0.2, 0.5);
  return clip;
}

Clip MakeEventSound() {
  Clip clip = MonoClip(1.5);
  Rng rng(0xE7E7);
  // rising whoosh into the hit
  Svf sweep;
  const double whoosh = 0.38;
  // The loop does not check the clip length, so its 0.5 s must stay within the 1.5 s clip. By then
  // the swell has dropped to about 2%.
  for (std::size_t i = 0; i < static_cast<std::size_t>(Samples(0.5)); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double s = std::min(t / whoosh, 1.0);
    // Sweeps by equal ratios, not equal steps: 350 Hz at the start, about 1310 Hz halfway, 4900 Hz
    // at the peak.
    const double hz = 350.0 * std::pow(14.0, s);
    // Both branches give 1 at the peak, so the level does not jump where they meet.
    const double swell = t < whoosh ? s * s : std::exp(-(t - whoosh) / 0.03);
    // One Process call supplies both outputs; separate Band and Low calls would advance the filter
    // twice per sample.
    const auto f = sweep.Process(rng.Bipolar(), hz, 1.6);
    clip.left[i] += 0.55 * swell * (f.band + 0.3 * f.low);
  }
  // "ta-da": a short pickup chord, then the bright landing chord
  for (double note : {79.0, 83.0, 86.0}) AddPluck(clip.left, 0.30, MidiHz(note), 0.06, 0.22);
  // Lands 40 ms after the whoosh peaks; the bells and the thud below share this time.
  for (double note : {84.0, 88.0, 91.0, 96.0}) AddPluck(clip.left, 0.42, MidiHz(note), 0.45, 0.22);
  AddGlock(clip.left, 0.42, MidiHz(100), 0.5, 0.35);
  AddGlock(clip.left, 0.42, MidiHz(96), 0.4, 0.25);
  AddThud(clip.left, 0.42, 160.0, 70.0, 0.03, 0.12, 0.35);
  const std::array<double, 6> sparkle = {103, 105, 108, 110, 112, 115};
  for (std::size_t k = 0; k < sparkle.size(); ++k)
    AddGlock(clip.left, 0.5 + 0.06 * static_cast<double>(k), MidiHz(sparkle[k]), 0.12,
             0.12 * std::exp(-0.15 * static_cast<double>(k)));
  AddRoom(clip, 0.3, 0.7, 0.35);
  FinishOneShot(clip, 0.002, 0.25, 0.6);
  return clip;
}

}  // namespace synth
