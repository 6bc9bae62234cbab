/*
 * Turns a stereo input into a reverb tail. Both inputs are summed to mono, fed to eight parallel
 * combs per side, and each side's sum then passes through four allpasses in series. The output
 * holds no separate dry signal, and the delay lines carry over between calls.
 */
#include "reverb.h"

#include <array>
#include <cstddef>

namespace synth {
namespace {
// Delay lengths in samples at 44100 Hz; the right side is offset for width.
constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kPasses = {556, 441, 341, 225};
constexpr std::size_t kSpread = 23;
constexpr double kInputGain = 0.015;
constexpr double kOutputGain = 3.0;
}  // namespace

// A room of 0..1 maps to a feedback of 0.7..0.98, below 1 so that the echoes die away.
Reverb::Reverb(double room, double damp) : feedback_(0.7 + 0.28 * room), damp_(0.4 * damp) {
  for (std::size_t n : kCombs) {
    combsL_.push_back({std::vector<double>(n, 0.0)});
    combsR_.push_back({std::vector<double>(n + kSpread, 0.0)});
  }
  for (std::size_t n : kPasses) {
    passesL_.push_back({std::vector<double>(n, 0.0)});
    passesR_.push_back({std::vector<double>(n + kSpread, 0.0)});
  }
}

double Reverb::RunComb(Comb& comb, double x) {
  const double out = comb.line[comb.index];
  // Low-passes the fed-back signal, so high frequencies fade sooner than low ones.
  comb.store = out * (1.0 - damp_) + comb.store * damp_;
  comb.line[comb.index] = x + comb.store * feedback_;
  if (++comb.index == comb.line.size()) comb.index = 0;
  return out;
}

double Reverb::RunAllpass(Allpass& pass, double x) {
  // Read before the slot is overwritten, which makes the delay exactly the length of the line.
  const double delayed = pass.line[pass.index];
  pass.line[pass.index] = x + delayed * 0.5;
  if (++pass.index == pass.line.size()) pass.index = 0;
  return delayed - x;
}

void Reverb::Process(double inL, double inR, double& outL, double& outR) {
  const double in = (inL + inR) * kInputGain;
  double l = 0.0;
  double r = 0.0;
  for (auto& comb : combsL_) l += RunComb(comb, in);
  for (auto& comb : combsR_) r += RunComb(comb, in);
  for (auto& pass : passesL_) l = RunAllpass(pass, l);
  for (auto& pass : passesR_) r = RunAllpass(pass, r);
  outL = l * kOutputGain;
  outR = r * kOutputGain;
}

}  // namespace synth
