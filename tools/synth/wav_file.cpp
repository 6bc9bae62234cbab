/*
 * Builds and parses RIFF/WAVE files as byte buffers, with the little-endian helpers fixing byte
 * order whatever the machine. WriteWav assembles header and samples in memory, then WriteFileBytes
 * puts them on disk in one go. ReadWav loads the whole file and walks its chunks, checking each
 * size before reading the body; the format chunk must come before the data. It accepts any sample
 * rate, leaving that judgement to the caller.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "dsp.h"

namespace synth {
namespace {
// Low byte first; bits above the sixteenth are dropped.
void Put16(std::vector<char>& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::vector<char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Takes exactly four characters, without the terminating zero.
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Does no bounds check: the caller must know that at + 1 lies inside the buffer.
std::uint32_t Get16(const std::vector<unsigned char>& in, std::size_t at) {
  return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8);
}
std::uint32_t Get32(const std::vector<unsigned char>& in, std::size_t at) {
  return Get16(in, at) | (Get16(in, at + 2) << 16);
}
// Checks the bounds itself, so a tag that would run past the end simply does not match.
bool TagAt(const std::vector<unsigned char>& in, std::size_t at, const char* tag) {
  return at + 4 <= in.size() &&
         std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}
// Levels beyond full scale are clamped first, so 1.5 becomes 32767 instead of wrapping. The scale
// is symmetric: -1.0 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
std::int16_t ToPcm(double v) {
  const double scaled = std::round(std::clamp(v, -1.0, 1.0) * 32767.0);
  return static_cast<std::int16_t>(scaled);
}
}  // namespace

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<char>& bytes, std::string& error) {
  // Binary mode keeps newline translation from altering the bytes on platforms that do it.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open " + path.string() + " for writing";
    return false;
  }
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool WriteWav(const std::filesystem::path& path, const Clip& clip, std::string& error) {
  const std::uint32_t channels = clip.Stereo() ? 2 : 1;
  const auto frames = static_cast<std::uint32_t>(clip.Frames());
  // Two bytes per sample: one second of stereo is 44100 * 2 * 2 = 176400 bytes. The result is
  // always even, so no pad byte follows the data.
  const std::uint32_t dataBytes = frames * channels * 2;
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 for WAVE, 24 for the format chunk and 8
  // for the data header make 36.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, channels);
  Put32(bytes, kSampleRate);
  // Byte rate, then bytes per frame: 176400 and 4 for stereo. ReadWav rejects a file where these
  // disagree with the other fields.
  Put32(bytes, kSampleRate * channels * 2);
  Put16(bytes, channels * 2);
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (std::size_t i = 0; i < frames; ++i) {
    Put16(bytes, static_cast<std::uint16_t>(ToPcm(clip.left[i])));
    if (channels == 2) Put16(bytes, static_cast<std::uint16_t>(ToPcm(clip.right[i])));
  }
  return WriteFileBytes(path, bytes, error);
}

std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "missing";
    return std::nullopt;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
  if (in.size() < 12 || !TagAt(in, 0, "RIFF") || !TagAt(in, 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  // Catches both truncated files and extra bytes after the RIFF chunk.
  if (Get32(in, 4) + 8 != in.size()) {
    error = "RIFF size does not match the file size";
    return std::nullopt;
  }
  WavData wav;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= in.size()) {
    const std::uint32_t size = Get32(in, at + 4);
    const std::size_t body = at + 8;
    // The reads below rely on this check to stay inside the buffer.
    if (body + size > in.size()) {
      error = "chunk runs past the end of the file";
      return std::nullopt;
    }
    if (TagAt(in, at, "fmt ")) {
      // The fields read below reach 16 bytes into the body, so a shorter chunk is refused. Format
      // code 1 is plain PCM.
      if (size < 16 || Get16(in, body) != 1) {
        error = "not PCM";
        return std::nullopt;
      }
      wav.channels = static_cast<int>(Get16(in, body + 2));
      wav.sampleRate = static_cast<int>(Get32(in, body + 4));
      wav.bitsPerSample = static_cast<int>(Get16(in, body + 14));
      const std::uint32_t align = Get16(in, body + 12);
      const std::uint32_t rate = Get32(in, body + 8);
      const auto expectAlign = static_cast<std::uint32_t>(wav.channels * wav.bitsPerSample / 8);
      if (align != expectAlign ||
          rate != expectAlign * static_cast<std::uint32_t>(wav.sampleRate)) {
        error = "inconsistent block align or byte rate";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (TagAt(in, at, "data")) {
      // Requiring at least one channel also keeps the remainder below from dividing by zero.
      if (!haveFormat || wav.bitsPerSample != 16 || wav.channels < 1) {
        error = "data before a 16-bit format chunk";
        return std::nullopt;
      }
      if (size % static_cast<std::uint32_t>(2 * wav.channels) != 0) {
        error = "data size is not a whole number of frames";
        return std::nullopt;
      }
      // An empty data chunk is valid and gives no samples. Reading stops at the first data chunk,
      // so later chunks go unexamined.
      wav.samples.resize(size / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<std::int16_t>(Get16(in, body + 2 * i));
      return wav;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a body at 20 with
    // size 5 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  error = "no data chunk";
  return std::nullopt;
}

}  // namespace synth
