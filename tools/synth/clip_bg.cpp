// Background music: a calm stereo loop. Everything is rendered into a buffer that wraps
// around, and the reverb and filters run over the loop until they settle, so the last
// sample leads straight into the first.

#include <array>
#include <cmath>

#include "bg_instruments.h"
#include "bg_score.h"
#include "clips.h"
#include "reverb.h"

namespace synth {
namespace {

void PlayHarmony(LoopMix& mix, Rng& rng, double beat) {
  const double bar = beat * kBeatsPerBar;
  const auto& chords = BgChords();
  for (int b = 0; b < kBgBars; ++b) {
    const BgChord& chord = chords[static_cast<std::size_t>(b)];
    const double at = b * bar;
    for (double note : chord.pad) PlayPad(mix, rng, at, bar + 0.05, note, 0.045);
    // bass: root, fifth, root, octave
    PlayBass(mix, at, 1.4 * beat, chord.root, 0.22);
    PlayBass(mix, at + 1.5 * beat, 0.4 * beat, chord.root + 7, 0.15);
    PlayBass(mix, at + 2.0 * beat, 1.4 * beat, chord.root, 0.2);
    PlayBass(mix, at + 3.5 * beat, 0.4 * beat, chord.root + 12, 0.14);
    // eighth-note arpeggio over the chord
    static constexpr std::array<int, 8> order = {0, 1, 2, 3, 2, 1, 2, 3};
    for (std::size_t k = 0; k < order.size(); ++k) {
      const double accent = k % 2 == 0 ? 1.0 : 0.75;
      PlayPluck(mix, at + 0.5 * beat * static_cast<double>(k),
                chord.pad[static_cast<std::size_t>(order[k])] + 12.0,
                0.045 * accent * (0.9 + 0.1 * rng.Unit()), 0.4);
    }
  }
}

void PlayTune(LoopMix& mix, Rng& rng, double beat) {
  for (const BgNote& n : BgMelody())
    PlayKeys(mix, n.beat * beat, n.length * beat * 0.95, n.midi, 0.2 * (0.92 + 0.08 * rng.Unit()),
             -0.25);
}

void PlayDrums(LoopMix& mix, Rng& rng, double beat) {
  for (int b = 0; b < kBgBars; ++b) {
    const double at = b * beat * kBeatsPerBar;
    PlayKick(mix, at, 0.3);
    PlayKick(mix, at + 2.0 * beat, 0.26);
    if (b % 2 == 1) PlayKick(mix, at + 2.5 * beat, 0.16);
    PlaySnap(mix, rng, at + beat, 0.14);
    PlaySnap(mix, rng, at + 3.0 * beat, 0.14);
    for (int k = 0; k < 8; ++k) {
      const double amp = k % 2 == 1 ? 0.06 : 0.035;
      PlayHat(mix, rng, at + 0.5 * beat * k, amp * (0.85 + 0.15 * rng.Unit()), 0.3);
    }
    for (int k = 0; k < 16; ++k) {
      const double amp = k % 4 == 2 ? 0.03 : 0.017;
      PlayShaker(mix, rng, at + 0.25 * beat * k, amp, -0.4);
    }
  }
}

// Reverb over the send, run around the loop until its tail wraps into the start.
void AddLoopedRoom(LoopMix& mix, double wet) {
  Reverb reverb(0.82, 0.45);
  const std::size_t n = mix.dryL.size();
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      double l = 0.0;
      double r = 0.0;
      reverb.Process(mix.sendL[i], mix.sendR[i], l, r);
      if (pass == 2) {
        mix.dryL[i] += wet * l;
        mix.dryR[i] += wet * r;
      }
    }
  }
}

}  // namespace

Clip MakeBg() {
  const double beat = BgBeatSeconds();
  const auto frames = static_cast<std::size_t>(Samples(BgLoopSeconds()));
  LoopMix mix(frames);
  Rng rng(0xB6B6);
  PlayHarmony(mix, rng, beat);
  PlayTune(mix, rng, beat);
  PlayDrums(mix, rng, beat);
  AddLoopedRoom(mix, 0.35);

  Clip clip = StereoClip(frames);
  clip.left = std::move(mix.dryL);
  clip.right = std::move(mix.dryR);
  ProcessLooped(clip.left, 2, [lp = OnePole(15.0)](double x) mutable { return x - lp.Lowpass(x); });
  ProcessLooped(clip.right, 2,
                [lp = OnePole(15.0)](double x) mutable { return x - lp.Lowpass(x); });
  Normalise(clip, 0.0);
  SoftClipAll(clip, 0.5);
  Normalise(clip, -1.0);
  return clip;
}

}  // namespace synth
