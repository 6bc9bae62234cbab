#pragma once
// Ogg Vorbis files at 44100 Hz: writing a clip compressed, decoding one back for checks.

#include <filesystem>
#include <optional>
#include <string>

#include "clip.h"
#include "wav_file.h"

namespace synth {

// Writes the clip as Ogg Vorbis (1 or 2 channels, variable bit rate). The same clip gives
// the same bytes on every run. On failure returns false and sets error.
bool WriteOgg(const std::filesystem::path& path, const Clip& clip, std::string& error);

// Decodes an Ogg Vorbis file into 16-bit samples; returns nothing and sets error when the
// file is missing or not Ogg Vorbis.
std::optional<WavData> ReadOgg(const std::filesystem::path& path, std::string& error);

}  // namespace synth
