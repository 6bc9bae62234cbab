// Win and lose jingles.

#include <algorithm>
#include <array>
#include <cmath>

#include "clips.h"
#include "voices.h"

namespace synth {

Clip MakeLevelComplete() {
  Clip clip = MonoClip(2.6);
  Rng rng(0x1E7E1);
  // rising arpeggio C5 E5 G5, landing on a C major chord
  const std::array<double, 3> run = {72, 76, 79};
  for (std::size_t k = 0; k < run.size(); ++k) {
    const double at = 0.1 * static_cast<double>(k);
    AddPluck(clip.left, at, MidiHz(run[k]), 0.18, 0.35);
    AddGlock(clip.left, at, MidiHz(run[k] + 12), 0.15, 0.12);
  }
  const double hit = 0.32;
  for (double note : {72.0, 76.0, 79.0, 84.0}) AddBrass(clip.left, hit, MidiHz(note), 1.2, 0.28);
  AddPluck(clip.left, hit, MidiHz(88), 0.5, 0.25);
  AddGlock(clip.left, hit, MidiHz(96), 0.6, 0.3);
  AddThud(clip.left, hit, 130.0, 58.0, 0.04, 0.25, 0.5);
  AddModes(clip.left, hit, {{MidiHz(48), 0.7, 0.35}, {MidiHz(60), 0.4, 0.1}}, 0.004);
  // soft cymbal wash
  {
    Svf air;
    const auto first = static_cast<std::size_t>(Samples(hit));
    for (std::size_t i = first; i < clip.Frames(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate - hit;
      clip.left[i] += 0.07 * air.High(rng.Bipolar(), 7000.0, 0.7) * Punch(t, 0.002, 0.3);
    }
  }
  // sparkles over the chord
  const std::array<double, 5> stars = {96, 100, 103, 108, 112};
  for (int k = 0; k < 11; ++k) {
    const double at = hit + 0.12 + 0.1 * k + 0.03 * rng.Unit();
    const double note = stars[static_cast<std::size_t>(rng.Below(static_cast<int>(stars.size())))];
    AddGlock(clip.left, at, MidiHz(note), 0.1, 0.14 * std::exp(-0.15 * k));
  }
  AddRoom(clip, 0.3, 0.72, 0.35);
  FinishOneShot(clip, 0.002, 0.3, 0.6);
  return clip;
}

Clip MakeGameOver() {
  Clip clip = MonoClip(2.8);
  // four falling notes, the last held: G4 F#4 F4 E4 (start s, length s)
  struct Note {
    double midi;
    double start;
    double length;
  };
  const std::array<Note, 4> notes = {
      {{67, 0.0, 0.3}, {66, 0.36, 0.3}, {65, 0.72, 0.3}, {64, 1.08, 1.15}}};
  for (const Note& n : notes) {
    Osc a(0.0);
    Osc b(0.31);
    Svf mute;
    const bool held = n.length > 1.0;
    const Adsr env{0.025, 0.2, 0.8, 0.08};
    const auto first = static_cast<std::size_t>(Samples(n.start));
    const auto last =
        std::min(clip.Frames(), static_cast<std::size_t>(Samples(n.start + n.length + 0.1)));
    for (std::size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i) / kSampleRate - n.start;
      double semis = 0.35 * std::exp(-t / 0.03);  // lands from slightly sharp
      if (held) {
        semis += 0.45 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * std::sin(kTwoPi * 5.0 * t);
        semis -= 1.2 * std::clamp((t - 0.8) / 0.35, 0.0, 1.0);  // final droop
      }
      const double hz = MidiHz(n.midi + semis);
      const double raw = 0.6 * a.Saw(hz) + 0.4 * b.Square(hz * 1.002, 0.4);
      // plunger "wah": opens at the start of each note, closes at its end
      const double open = held ? std::min(t / 0.12, 1.0) * (0.7 + 0.3 * std::sin(kTwoPi * 2.5 * t))
                               : std::sin(kPi * std::clamp(t / n.length, 0.0, 1.0));
      const double cutoff = 320.0 + 1500.0 * open * (held ? std::exp(-t / 1.2) : 1.0);
      clip.left[i] += 0.5 * env.At(t, n.length) * mute.Low(raw, cutoff, 1.4);
    }
  }
  // low, dark support under the last note
  AddModes(clip.left, 1.08, {{MidiHz(40), 0.7, 0.3}, {MidiHz(47), 0.5, 0.12}}, 0.04);
  AddThud(clip.left, 1.08, 90.0, 45.0, 0.05, 0.2, 0.25);
  AddRoom(clip, 0.22, 0.6, 0.5);
  FinishOneShot(clip, 0.002, 0.3, 0.7);
  return clip;
}

}  // namespace synth
