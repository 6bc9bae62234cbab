#pragma once
// Clips of one resource folder, each file decoded once: loads of paths that name the same
// file ("Audio/Click", "Audio/Click.wav") give the same clip while anything holds it. The
// cache holds its clips weakly; a file that did not load is tried again on the next load.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipCache {
 public:
  // folder must outlive the cache.
  explicit AudioClipCache(const ResourceFolder& folder) : folder_(folder) {}

  // As AudioClip::Load, but shared.
  std::shared_ptr<AudioClip> Load(std::string_view path);

  // Files decoded so far, for tests.
  std::uint64_t decodes() const { return decodes_; }

 private:
  const ResourceFolder& folder_;
  std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips_;  // by the file's path
  std::uint64_t decodes_ = 0;
};

}  // namespace engine
