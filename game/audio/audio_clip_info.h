#pragma once
// The asset record of one sound in the content catalogue, under the label "AudioInfo".
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/template.h"
#include "game/audio/sound_manager.h"

inline constexpr const char* kAudioInfoLabel = "AudioInfo";

class AudioClipInfo final : public engine::Asset {
 public:
  std::string id;
  std::shared_ptr<engine::AudioClip> audioClip;
  SoundManager::SoundType type = SoundManager::SoundType::SoundEffect;
  bool playAndLoopOnStart = false;
  float clipVolume = 1;  // 0..1
};
