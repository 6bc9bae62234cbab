#pragma once
// 16-bit PCM WAV files at 44100 Hz: writing a clip, reading one back for checks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "clip.h"

namespace synth {

// Writes the bytes as the whole file; false with the reason in error.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<char>& bytes, std::string& error);
// Writes the clip as 16-bit PCM (1 or 2 channels). On failure returns false and sets error.
bool WriteWav(const std::filesystem::path& path, const Clip& clip, std::string& error);

struct WavData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved
  std::size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

// Reads a PCM WAV; returns nothing and sets error when the file is missing or malformed.
std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error);

}  // namespace synth
