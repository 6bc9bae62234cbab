#pragma once
// A rendered sound: one channel (left) or two, samples as doubles in -1..1,
// and the finishing steps every clip goes through before it is written.

#include <cstddef>
#include <vector>

namespace synth {

struct Clip {
  std::vector<double> left;
  std::vector<double> right;  // empty for mono
  bool Stereo() const { return !right.empty(); }
  std::size_t Frames() const { return left.size(); }
};

Clip MonoClip(double seconds);
Clip StereoClip(std::size_t frames);

// Adds value at index wrapped into the buffer, so a note ringing past the end of a loop
// continues at its start.
void AddWrapped(std::vector<double>& buffer, long long index, double value);

// Scales the clip so its highest peak sits at peakDb dBFS (e.g. -1).
void Normalise(Clip& clip, double peakDb);
// Raised-cosine fades; the first and last samples become exactly 0.
void FadeEdges(Clip& clip, double inSeconds, double outSeconds);
// Removes offset below ~15 Hz, one pass from the start.
void RemoveDc(std::vector<double>& buffer);
// Adds a room to a mono clip; wet is the level of the tail against the dry sound.
void AddRoom(Clip& clip, double wet, double room, double damp);
void SoftClipAll(Clip& clip, double drive);

// The usual end of a one-shot: offset removal, soft clip, fades, peak at -1 dBFS.
void FinishOneShot(Clip& clip, double fadeIn, double fadeOut, double drive = 0.6);

// Runs a stateful process over a looping buffer `passes` times and keeps the last pass, so
// filters and echoes settle into the loop's steady state and its end joins its start.
template <class Process>
void ProcessLooped(std::vector<double>& buffer, int passes, Process&& process) {
  std::vector<double> out(buffer.size());
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t i = 0; i < buffer.size(); ++i) out[i] = process(buffer[i]);
  buffer.swap(out);
}

}  // namespace synth
