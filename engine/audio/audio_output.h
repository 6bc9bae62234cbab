#pragma once
// The world's sound output (a world service): the SDL_mixer backend on whatever audio
// driver SDL picks (SDL_AUDIODRIVER=dummy gives a working device with no sound card), or
// the null backend, with a log line, when no device can be opened. The device is closed
// when the world goes.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class World;

class AudioOutput {
 public:
  // Opens the device, or falls back to the null backend.
  AudioOutput();
  explicit AudioOutput(std::shared_ptr<AudioBackend> backend);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The world's output, opened on first use.
  static AudioOutput& Of(World& world);

  // Audio sources keep a weak reference: a source that outlives the output stops quietly.
  const std::shared_ptr<AudioBackend>& backend() const { return backend_; }
  bool hasDevice() const { return backend_->HasDevice(); }
  std::string description() const { return backend_->Description(); }
  std::size_t voiceCount() const { return backend_->VoiceCount(); }

 private:
  std::shared_ptr<AudioBackend> backend_;
};

}  // namespace engine
