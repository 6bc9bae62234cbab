/*
 * Maps each resolved file path to a weak clip pointer, and loads through AudioClip when no live
 * clip is found.
 */
#include "engine/audio/audio_clip_cache.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClipCache::Load(std::string_view path) {
  const auto file = AudioClip::FileFor(folder_, path);
  if (!file) return nullptr;
  std::weak_ptr<AudioClip>& cached = clips_[file->string()];
  if (auto clip = cached.lock()) return clip;
  // Counted before the outcome is known, so failed loads count too.
  ++decodes_;
  auto clip = AudioClip::LoadFile(*file);
  cached = clip;
  return clip;
}

}  // namespace engine
