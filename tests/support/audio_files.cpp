/*
 * Builds the sound files and folders that audio tests need, and chooses the SDL driver through an
 * environment variable. WriteTone works out the sample count first, because the WAV header in
 * front of the samples already states their size. TempFolder owns its directory and deletes it
 * with everything inside.
 */
#include "support/audio_files.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <system_error>
#include <vector>

namespace audiotest {
namespace fs = std::filesystem;

namespace {
// WAV numbers are stored low byte first; splitting by hand gives 34 12 for 0x1234 on any host.
void Put16(std::ofstream& out, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}
void Put32(std::ofstream& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xffff));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}
// Every test that links these helpers opens SDL's dummy driver unless told otherwise, so
// that no test reaches for a real sound card.
[[maybe_unused]] const bool kDummyDriverByDefault = [] { return ::setenv("SDL_AUDIODRIVER", "dummy", 0) == 0; }();

}  // namespace

// The last argument, 1, overrides a driver that is already set; the default above passes 0 and
// respects it.
void UseDummyAudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

void WriteTone(const fs::path& file, double seconds, int frequency, int channels) {
  fs::create_directories(file.parent_path());
  // Here frequency is the sample rate: 0.5 s at 22050 gives 11025 frames, or 22050 data bytes in
  // mono.
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * frequency));
  const std::uint32_t data_bytes = frames * static_cast<std::uint32_t>(channels) * 2;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36.
  Put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(frequency));
  Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data_bytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // The pitch stays 440 Hz whatever the sample rate; a tenth of full scale peaks near 3276.
    const double wave = 0.1 * std::sin(2 * std::numbers::pi * 440.0 * i / frequency);
    // Goes through the signed type first, because converting a negative double straight to an
    // unsigned integer is undefined.
    for (int c = 0; c < channels; ++c) Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 32767)));
  }
}

TempFolder::TempFolder() {
  std::random_device seed;
  do {
    // create_directory returns false if the name is taken, so the loop draws another number and
    // never adopts an existing folder.
    path_ = fs::temp_directory_path() / ("ringroad-audio-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
  } while (!fs::create_directory(path_));
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code form reports failure without a filesystem exception, which must not leave a
  // destructor.
  fs::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace audiotest
