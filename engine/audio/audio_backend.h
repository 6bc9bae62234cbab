#pragma once
// What makes the sound: the SDL_mixer backend on SDL audio, or the null backend when no
// device could be opened. Backends only make sound; when a sound ends is the game's
// business (AudioSource follows game time). Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// One sound started on a backend; 0 is no voice (nothing was started).
using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip at volume 0..1, looped or once, from offset seconds into the clip
  // (one-shots; a loop always starts at the clip's start). 0 when nothing could start,
  // e.g. every channel is taken: the sound is then silent.
  virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                        double offset_seconds) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Silences the voice and forgets it; an unknown or stopped voice is ignored.
  virtual void Stop(VoiceId voice) = 0;

  // --- Inspection
  // Voices started and not yet stopped (a one-shot the device has finished still counts).
  virtual std::size_t VoiceCount() const = 0;
  // Whether the device is playing the voice now; always false without a device.
  virtual bool IsSounding(VoiceId voice) const = 0;
  virtual bool HasDevice() const = 0;
  virtual std::string Description() const = 0;
};

// Opens the default audio device through SDL_mixer; null, with the reason in error, when
// SDL audio or the device cannot be opened.
std::shared_ptr<AudioBackend> OpenMixerBackend(std::string& error);
// Plays nothing and keeps only the voice count.
std::shared_ptr<AudioBackend> MakeNullBackend();

}  // namespace engine
