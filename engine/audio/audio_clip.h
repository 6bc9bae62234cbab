#pragma once
// A sound clip from a file of the resource folder: a WAV file decoded into 16-bit samples in
// memory, or an Ogg Vorbis file kept compressed, as its bytes, for the mixer to decode as it
// plays (the music: a fraction of the bytes to read and hold).
// Clips are shared assets compared by identity: the same clip is the same object.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"

namespace engine {

class ResourceFolder;

class AudioClip final : public Asset {
 public:
  // samples: interleaved, `channels` per frame; frequency in Hz (frames per second).
  AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);
  // A compressed clip: the bytes of an Ogg Vorbis file holding `frames` frames.
  AudioClip(std::string name, int frequency, int channels, std::size_t frames, std::vector<std::uint8_t> ogg_vorbis);

  // --- Loading (main thread). Null, with an error logged, when the file is missing, is
  // neither a WAV file SDL can read nor a whole Ogg Vorbis file, or holds no sound.
  // "<root>/<path>.wav", else "<root>/<path>.ogg", else "<root>/<path>"; the clip is named
  // after the file without its extension ("Audio/CarHit_0" -> "CarHit_0"). The format is
  // told by the file's first bytes, not by its name.
  // Every call decodes the file again; AudioClipCache shares one clip per file.
  static std::shared_ptr<AudioClip> Load(const ResourceFolder& folder, std::string_view path);
  // The file Load reads for path; nullopt, with an error logged, when path leaves the folder.
  static std::optional<std::filesystem::path> FileFor(const ResourceFolder& folder, std::string_view path);
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> LoadOgg(const std::filesystem::path& file);

  // --- Format
  const std::string& name() const { return assetName(); }
  int frequency() const { return frequency_; }  // Hz
  int channels() const { return channels_; }    // 1 mono, 2 stereo, ...
  std::size_t frames() const { return frames_; }
  double length() const { return static_cast<double>(frames()) / frequency_; }  // seconds
  // Interleaved 16-bit samples; empty for a compressed clip.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  bool compressed() const { return !ogg_vorbis_.empty(); }
  // The Ogg Vorbis file's bytes of a compressed clip; empty otherwise.
  const std::vector<std::uint8_t>& oggVorbis() const { return ogg_vorbis_; }

 private:
  int frequency_;
  int channels_;
  std::size_t frames_ = 0;
  std::vector<std::int16_t> samples_;
  std::vector<std::uint8_t> ogg_vorbis_;
};

}  // namespace engine
