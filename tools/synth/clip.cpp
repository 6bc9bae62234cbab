/*
 * Allocates clips and adjusts their level, edges, offset and room sound in place. Steps that cover
 * both channels need no mono case, since looping over an empty right channel does nothing.
 * FinishOneShot chains the steps in an order that matters.
 */
#include "clip.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "reverb.h"

namespace synth {

Clip MonoClip(double seconds) {
  Clip clip;
  clip.left.assign(static_cast<std::size_t>(Samples(seconds)), 0.0);
  return clip;
}

Clip StereoClip(std::size_t frames) {
  Clip clip;
  clip.left.assign(frames, 0.0);
  clip.right.assign(frames, 0.0);
  return clip;
}

void AddWrapped(std::vector<double>& buffer, long long index, double value) {
  // Signed arithmetic lets negative indices wrap too: -1 in a buffer of 100 becomes 99. The buffer
  // must not be empty, as the remainder by zero is undefined.
  const auto n = static_cast<long long>(buffer.size());
  long long i = index % n;
  if (i < 0) i += n;
  buffer[static_cast<std::size_t>(i)] += value;
}

void Normalise(Clip& clip, double peakDb) {
  double peak = 0.0;
  for (double v : clip.left) peak = std::max(peak, std::abs(v));
  for (double v : clip.right) peak = std::max(peak, std::abs(v));
  // A silent clip is left alone, which avoids dividing by zero. Otherwise both channels share one
  // gain, preserving the stereo balance.
  if (peak <= 0.0) return;
  const double gain = std::pow(10.0, peakDb / 20.0) / peak;
  for (double& v : clip.left) v *= gain;
  for (double& v : clip.right) v *= gain;
}

namespace {
void FadeChannel(std::vector<double>& x, double inSeconds, double outSeconds) {
  if (x.empty()) return;
  const std::size_t n = x.size();
  // The fade covers at least one sample, so even a zero duration silences the edge, and at most
  // the whole channel.
  const auto inLen = std::min(n, static_cast<std::size_t>(std::max(1, Samples(inSeconds))));
  const auto outLen = std::min(n, static_cast<std::size_t>(std::max(1, Samples(outSeconds))));
  for (std::size_t i = 0; i < inLen; ++i)
    x[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(inLen));
  for (std::size_t i = 0; i < outLen; ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(outLen);
    x[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * k);
  }
}
}  // namespace

void FadeEdges(Clip& clip, double inSeconds, double outSeconds) {
  FadeChannel(clip.left, inSeconds, outSeconds);
  FadeChannel(clip.right, inSeconds, outSeconds);
}

void RemoveDc(std::vector<double>& buffer) {
  // Subtracting the low-passed signal leaves the rest. Each call starts a new filter, so channels
  // do not share state.
  OnePole lp(15.0);
  for (double& v : buffer) v -= lp.Lowpass(v);
}

void AddRoom(Clip& clip, double wet, double room, double damp) {
  Reverb reverb(room, damp);
  for (double& v : clip.left) {
    double l = 0.0;
    double r = 0.0;
    // The mono sample feeds both inputs, and the average of the two outputs is added back.
    reverb.Process(v, v, l, r);
    v += wet * 0.5 * (l + r);
  }
}

void SoftClipAll(Clip& clip, double drive) {
  for (double& v : clip.left) v = SoftClip(v, drive);
  for (double& v : clip.right) v = SoftClip(v, drive);
}

void FinishOneShot(Clip& clip, double fadeIn, double fadeOut, double drive) {
  RemoveDc(clip.left);
  if (clip.Stereo()) RemoveDc(clip.right);
  // Levelling first makes drive act equally on quiet and loud clips. Clipping and fading can
  // change the peak, so the level is set again last; scaling keeps the faded ends at zero.
  Normalise(clip, 0.0);
  SoftClipAll(clip, drive);
  FadeEdges(clip, fadeIn, fadeOut);
  Normalise(clip, -1.0);
}

}  // namespace synth
