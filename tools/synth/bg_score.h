#pragma once
// The background tune: 16 bars of 4/4 at 96 beats per minute (40 s), in C major.
// Times in beats from the start of the loop; pitches as MIDI notes.

#include <array>
#include <vector>

namespace synth {

inline constexpr double kBgTempo = 96.0;  // beats per minute
inline constexpr int kBgBars = 16;
inline constexpr int kBeatsPerBar = 4;

double BgBeatSeconds();
double BgLoopSeconds();

struct BgChord {
  std::array<double, 4> pad;  // close voicing around middle C
  double root;                // bass, second octave
};
// One chord per bar.
const std::array<BgChord, kBgBars>& BgChords();

struct BgNote {
  double beat;    // start, beats from the loop start
  double length;  // beats
  double midi;
};
const std::vector<BgNote>& BgMelody();

}  // namespace synth
