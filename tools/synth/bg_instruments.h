#pragma once
// Instruments of the background tune. Each writes into a looping stereo mix: samples past
// the end wrap to the start, so the loop has no seam. Times in seconds from the loop start.

#include <cstddef>
#include <vector>

#include "dsp.h"

namespace synth {

class LoopMix {
 public:
  explicit LoopMix(std::size_t frames);
  // Adds a stereo sample to the dry mix and `send` of it to the reverb send.
  void Add(long long frame, double left, double right, double send);
  // Adds a mono sample placed at pan -1..1.
  void AddPanned(long long frame, double value, double pan, double send);

  std::vector<double> dryL, dryR, sendL, sendR;
};

void PlayPad(LoopMix& mix, Rng& rng, double start, double length, double midi, double amp);
void PlayBass(LoopMix& mix, double start, double length, double midi, double amp);
void PlayKeys(LoopMix& mix, double start, double length, double midi, double amp, double pan);
void PlayPluck(LoopMix& mix, double start, double midi, double amp, double pan);
void PlayKick(LoopMix& mix, double start, double amp);
void PlaySnap(LoopMix& mix, Rng& rng, double start, double amp);
void PlayHat(LoopMix& mix, Rng& rng, double start, double amp, double pan);
void PlayShaker(LoopMix& mix, Rng& rng, double start, double amp, double pan);

}  // namespace synth
