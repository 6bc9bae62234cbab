#pragma once
// A sound clip: 16-bit samples decoded into memory from a WAV file of the resource folder.
// Clips are shared assets compared by identity: the same clip is the same object.
#include <cstdint>
#include <filesystem>
#include <memory>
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

  // --- Loading (main thread). Null, with an error logged, when the file is missing, is
  // not a WAV file SDL can read, or holds no sound.
  // "<root>/<path>.wav", else "<root>/<path>"; the clip is named after the file without
  // its extension ("Audio/CarHit_0" -> "CarHit_0").
  static std::shared_ptr<AudioClip> Load(const ResourceFolder& folder, std::string_view path);
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

  // --- Format
  const std::string& name() const { return assetName(); }
  int frequency() const { return frequency_; }  // Hz
  int channels() const { return channels_; }    // 1 mono, 2 stereo, ...
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double length() const { return static_cast<double>(frames()) / frequency_; }  // seconds
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  int frequency_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
