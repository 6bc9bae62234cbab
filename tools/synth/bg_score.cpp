/*
 * Holds the background tune as fixed tables and converts its tempo into seconds. The tables are
 * built on first use and returned as references to statics, so they stay valid until the program
 * exits and are not copied. Melody entries are written by bar and beat, then converted once to
 * beats from the loop start.
 */
#include "bg_score.h"

namespace synth {

// At 96 beats per minute a beat lasts 0.625 s.
double BgBeatSeconds() { return 60.0 / kBgTempo; }
// 0.625 s times 4 beats times 16 bars gives 40 s.
double BgLoopSeconds() { return BgBeatSeconds() * kBeatsPerBar * kBgBars; }

const std::array<BgChord, kBgBars>& BgChords() {
  static const BgChord c{{60, 64, 67, 71}, 36};   // Cmaj7
  static const BgChord g{{59, 62, 67, 69}, 43};   // G add9
  static const BgChord am{{60, 64, 67, 69}, 45};  // Am7
  static const BgChord f{{60, 64, 65, 69}, 41};   // Fmaj7
  static const BgChord dm{{60, 62, 65, 69}, 38};  // Dm7
  // The list must grow with kBgBars: too many chords fail to compile, but too few leave the
  // remaining bars filled with zeros.
  static const std::array<BgChord, kBgBars> bars = {c,  g, am, f, c,  g, am, f,
                                                    am, f, c,  g, am, f, dm, g};
  return bars;
}

const std::vector<BgNote>& BgMelody() {
  // {bar, beat in bar, length in beats, note}, flattened to loop beats below
  struct Entry {
    // Bars and beats both count from zero.
    int bar;
    double beat;
    double length;
    double midi;
  };
  // clang-format off
  static const std::vector<Entry> entries = {
      // a quiet call over the opening bars
      {0, 2, 1, 79}, {0, 3, 1, 76},
      {1, 0, 2, 74},
      {2, 2, 1, 76}, {2, 3, 1, 79},
      {3, 0, 1.5, 77}, {3, 1.5, 0.5, 76}, {3, 2, 2, 72},
      // the theme
      {4, 0, 1.5, 76}, {4, 1.5, 0.5, 74}, {4, 2, 1, 72}, {4, 3, 1, 74},
      {5, 0, 1.5, 74}, {5, 1.5, 0.5, 71}, {5, 2, 2, 67},
      {6, 0, 1, 72}, {6, 1, 1, 76}, {6, 2, 1.5, 79}, {6, 3.5, 0.5, 76},
      {7, 0, 1.5, 77}, {7, 1.5, 0.5, 76}, {7, 2, 2, 72},
      // the lift
      {8, 0, 1, 81}, {8, 1, 0.5, 79}, {8, 1.5, 0.5, 76}, {8, 2, 2, 79},
      {9, 0, 1, 77}, {9, 1, 1, 76}, {9, 2, 1, 72}, {9, 3, 1, 69},
      {10, 0, 1.5, 72}, {10, 1.5, 0.5, 76}, {10, 2, 1, 79}, {10, 3, 1, 84},
      {11, 0, 2, 83}, {11, 2, 1, 79}, {11, 3, 1, 74},
      // the way home
      {12, 0, 1.5, 76}, {12, 1.5, 0.5, 74}, {12, 2, 1, 72}, {12, 3, 1, 69},
      {13, 0, 1.5, 72}, {13, 1.5, 0.5, 69}, {13, 2, 2, 65},
      {14, 0, 1, 74}, {14, 1, 1, 77}, {14, 2, 1.5, 81}, {14, 3.5, 0.5, 79},
      {15, 0, 2, 79}, {15, 2, 1, 74}, {15, 3, 1, 71},
  };
  // clang-format on
  static const std::vector<BgNote> notes = [] {
    std::vector<BgNote> out;
    // Bar 4, beat 1.5 becomes 4 * 4 + 1.5 = 17.5. The lambda can read entries without a capture
    // because it is static.
    for (const Entry& e : entries)
      out.push_back({e.bar * static_cast<double>(kBeatsPerBar) + e.beat, e.length, e.midi});
    return out;
  }();
  return notes;
}

}  // namespace synth
