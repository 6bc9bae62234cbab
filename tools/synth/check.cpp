/*
 * Walks the catalogue, reads each clip from disk with the reader for its format, and judges the
 * samples against the entry's shape and length range. Both formats arrive as the same 16-bit
 * sample struct, so one set of rules covers them. A failing clip never stops the run; its reason
 * ends its line and adds to the returned count.
 */
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

#include "catalogue.h"
#include "dsp.h"
#include "ogg_file.h"
#include "wav_file.h"

namespace synth {
namespace {

constexpr double kFullScale = 32767.0;
// The window lies around the -1 dBFS that the finishing steps aim for; as samples it runs from
// about 26028 to 30934.
constexpr double kMinPeakDb = -2.0;
constexpr double kMaxPeakDb = -0.5;
constexpr double kMinRmsDb = -40.0;
constexpr int kEdgeLimit = 3;   // LSB: a one-shot starts and ends at silence
constexpr int kJoinSlack = 32;  // LSB allowed on top of the local slope at a loop's join

// Zero has no logarithm, so silence gets a finite floor far below every limit.
double Db(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0; }

int At(const WavData& wav, std::size_t frame, int channel) {
  // Samples are interleaved: frame 2, channel 1 of a stereo clip is index 2 * 2 + 1 = 5.
  return wav
      .samples[frame * static_cast<std::size_t>(wav.channels) + static_cast<std::size_t>(channel)];
}

// Empty when the clip is fine, else the reason.
std::string Judge(const ClipEntry& entry, const WavData& wav, std::ostringstream& line) {
  if (wav.sampleRate != kSampleRate) return "sample rate " + std::to_string(wav.sampleRate);
  if (wav.bitsPerSample != 16) return std::to_string(wav.bitsPerSample) + " bits";
  if (wav.channels != (entry.stereo ? 2 : 1)) return std::to_string(wav.channels) + " channels";
  const std::size_t frames = wav.Frames();
  const double seconds = static_cast<double>(frames) / kSampleRate;
  line << std::fixed << std::setprecision(3) << seconds << " s";
  // Must come before the edge reads below: frames - 2 is unsigned and would wrap on a shorter
  // clip, and an empty one would divide by zero in the RMS.
  if (frames < 3) return "too short";

  double peak = 0.0;
  double sum = 0.0;
  for (std::int16_t s : wav.samples) {
    peak = std::max(peak, std::abs(static_cast<double>(s)));
    sum += static_cast<double>(s) * s;
  }
  const double peakDb = Db(peak / kFullScale);
  const double rmsDb = Db(std::sqrt(sum / static_cast<double>(wav.samples.size())) / kFullScale);
  line << std::setprecision(1) << "  peak " << peakDb << " dBFS  rms " << rmsDb << " dBFS";

  // Only the first fault is kept, but measuring goes on so the line still shows the join or edges.
  std::string fault;
  if (seconds < entry.minSeconds || seconds > entry.maxSeconds)
    fault = "length out of range";
  else if (peakDb < kMinPeakDb || peakDb > kMaxPeakDb)
    fault = "peak out of range";
  else if (rmsDb < kMinRmsDb)
    fault = "too quiet";

  for (int c = 0; c < wav.channels; ++c) {
    const int first = At(wav, 0, c);
    const int second = At(wav, 1, c);
    const int last = At(wav, frames - 1, c);
    const int before = At(wav, frames - 2, c);
    if (entry.loop) {
      const int jump = std::abs(first - last);
      const int slope = std::max(std::abs(last - before), std::abs(second - first));
      line << "  join " << jump << " (slope " << slope << ")";
      // With before 90, last 100, first 150 and second 155, the jump is 50 and the slope 10, so
      // the limit is 2 * 10 + 32 = 52 and the loop passes.
      if (fault.empty() && jump > 2 * slope + kJoinSlack) fault = "loop does not join";
    } else {
      line << "  edges " << first << "/" << last;
      if (fault.empty() && (std::abs(first) > kEdgeLimit || std::abs(last) > kEdgeLimit))
        fault = "click at an edge";
    }
  }
  return fault;
}

}  // namespace

int CheckClips(const std::filesystem::path& dir, std::ostream& out) {
  int failures = 0;
  for (const ClipEntry& entry : Catalogue()) {
    const std::string name = FileName(entry);
    std::ostringstream line;
    std::string error;
    std::string fault;
    const auto wav = entry.format == FileFormat::Ogg ? ReadOgg(dir / name, error) : ReadWav(dir / name, error);
    if (wav)
      fault = Judge(entry, *wav, line);
    else
      fault = error;
    out << (fault.empty() ? "ok    " : "FAIL  ") << std::left << std::setw(18) << name << " "
        << line.str();
    if (!fault.empty()) {
      out << "  <- " << fault;
      ++failures;
    }
    out << '\n';
  }
  out << failures << " of " << Catalogue().size() << " clips failed the check\n";
  return failures;
}

}  // namespace synth
