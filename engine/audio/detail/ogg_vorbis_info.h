#pragma once
// The format of an Ogg Vorbis file read from its pages, without decoding any sound: the
// rate and channels of its identification header, and its length from the last page.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct OggVorbisInfo {
  int frequency = 0;        // Hz
  int channels = 0;
  std::uint64_t frames = 0;  // the end position of the last page, in frames
};

// True when the bytes start as an Ogg file does ("OggS").
bool LooksLikeOgg(std::span<const std::uint8_t> bytes);

// Nothing, with the reason in why, when the bytes are not a whole Ogg Vorbis stream.
std::optional<OggVorbisInfo> ReadOggVorbisInfo(std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace engine
