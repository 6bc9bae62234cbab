// The SDL_mixer backend: each voice is a chunk of its own over the clip's samples in the
// device format, so stopping a voice (freeing its chunk) can only silence that voice, even
// after the device finished it and gave its channel to another sound.
// A compressed (Ogg Vorbis) clip streams through the mixer's one music stream, decoded as it
// plays; when that stream is taken, the clip is decoded whole into device samples instead.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;       // Hz, asked for; the device may choose another
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;      // about 23 ms at 44.1 kHz
constexpr int kMixChannels = 32;        // allocated at open
constexpr int kMaxMixChannels = 256;    // grown up to this when every channel is busy

int MixVolume(float volume) {
  const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }  // halts its channel
};
using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkFree>;
struct MusicFree {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }  // halts it when playing
};
using MusicHandle = std::unique_ptr<Mix_Music, MusicFree>;
using DeviceBytes = std::shared_ptr<std::vector<Uint8>>;  // only read once converted

class MixerBackend final : public AudioBackend {
 public:
  MixerBackend() {
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    if (Mix_AllocateChannels(-1) < kMixChannels) Mix_AllocateChannels(kMixChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);  // volume is set per voice, on its chunk
    const char* driver = SDL_GetCurrentAudioDriver();
    description_ = "SDL_mixer on the " + std::string(driver ? driver : "unknown") + " audio driver, " +
                   std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " channels";
  }

  ~MixerBackend() override {
    voices_.clear();  // frees every voice's chunk, which halts it
    music_.reset();
    cache_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                double offset_seconds) override {
    if (!clip) return 0;
    if (clip->compressed() && music_voice_ == 0) return StartMusic(clip, volume, loop, offset_seconds);
    DeviceBytes bytes = BytesOf(clip);
    if (!bytes || bytes->empty()) return 0;

    const std::size_t frame_bytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    std::size_t offset = 0;
    if (!loop && offset_seconds > 0) {
      offset = static_cast<std::size_t>(offset_seconds * frequency_) * frame_bytes;
      if (offset >= bytes->size()) return 0;  // nothing left to hear
    }
    // The chunk only points into the shared bytes (not owned: allocated stays 0).
    ChunkHandle chunk(Mix_QuickLoad_RAW(bytes->data() + offset, static_cast<Uint32>(bytes->size() - offset)));
    if (!chunk) {
      Log::Warning("[Audio] A sound could not be handed to the mixer: " + std::string(Mix_GetError()));
      return 0;
    }
    Mix_VolumeChunk(chunk.get(), MixVolume(volume));
    const int channel = PlayOnFreeChannel(chunk.get(), loop);
    if (channel < 0) return 0;

    const VoiceId voice = ++last_voice_;
    voices_.emplace(voice, Voice{std::move(chunk), channel, std::move(bytes)});
    return voice;
  }

  void SetVolume(VoiceId voice, float volume) override {
    if (voice != 0 && voice == music_voice_) {
      Mix_VolumeMusic(MixVolume(volume));
    } else if (auto it = voices_.find(voice); it != voices_.end()) {
      Mix_VolumeChunk(it->second.chunk.get(), MixVolume(volume));
    }
  }

  void Stop(VoiceId voice) override {
    if (voice != 0 && voice == music_voice_) {
      music_.reset();  // halts the stream
      music_clip_.reset();
      music_voice_ = 0;
    }
    voices_.erase(voice);
  }

  std::size_t VoiceCount() const override { return voices_.size() + (music_voice_ != 0 ? 1 : 0); }

  bool IsSounding(VoiceId voice) const override {
    if (voice != 0 && voice == music_voice_) return Mix_PlayingMusic() != 0;
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const int channel = it->second.channel;
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == it->second.chunk.get();
  }

  bool HasDevice() const override { return true; }
  std::string Description() const override { return description_; }

 private:
  struct Voice {
    ChunkHandle chunk;
    int channel;
    DeviceBytes bytes;  // kept while the chunk points into them
  };
  struct CachedClip {
    std::weak_ptr<const AudioClip> clip;  // tells a live clip from a new one at a reused address
    DeviceBytes bytes;
  };

  // Streams a compressed clip on the music stream, which must be free.
  VoiceId StartMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, double offset_seconds) {
    const double offset = !loop && offset_seconds > 0 ? offset_seconds : 0.0;
    if (offset >= clip->length()) return 0;  // nothing left to hear
    const auto& file = clip->oggVorbis();
    // The stream reads the clip's bytes in place; the clip is held while it plays.
    MusicHandle music(Mix_LoadMUS_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    if (!music) {
      Log::Warning("[Audio] The clip " + clip->name() + " cannot be streamed: " + std::string(Mix_GetError()));
      return 0;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_FadeInMusicPos(music.get(), loop ? -1 : 0, 0, offset) < 0) {
      Log::Warning("[Audio] The clip " + clip->name() + " could not start: " + std::string(Mix_GetError()));
      return 0;
    }
    music_ = std::move(music);
    music_clip_ = clip;
    music_voice_ = ++last_voice_;
    return music_voice_;
  }

  // A compressed clip decoded whole by the mixer, already in the device's format.
  DeviceBytes DecodedBytesOf(const AudioClip& clip) {
    const auto& file = clip.oggVorbis();
    ChunkHandle decoded(Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    if (!decoded) {
      Log::Warning("[Audio] The clip " + clip.name() + " could not be decoded: " + std::string(Mix_GetError()));
      return nullptr;
    }
    return std::make_shared<std::vector<Uint8>>(decoded->abuf, decoded->abuf + decoded->alen);
  }

  // The clip's samples in the device's format, converted on first use.
  DeviceBytes BytesOf(const std::shared_ptr<const AudioClip>& clip) {
    std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });
    if (auto it = cache_.find(clip.get()); it != cache_.end()) return it->second.bytes;
    if (clip->compressed()) {
      DeviceBytes bytes = DecodedBytesOf(*clip);
      if (bytes) cache_[clip.get()] = {clip, bytes};
      return bytes;
    }

    const auto& samples = clip->samples();
    const int in_bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
      Log::Warning("[Audio] The clip " + clip->name() + " cannot be played on this device: " + SDL_GetError());
      return nullptr;
    }
    auto bytes = std::make_shared<std::vector<Uint8>>(static_cast<std::size_t>(in_bytes) *
                                                      static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(bytes->data(), samples.data(), static_cast<std::size_t>(in_bytes));
    if (cvt.needed) {
      cvt.buf = bytes->data();
      cvt.len = in_bytes;
      if (SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("[Audio] The clip " + clip->name() + " could not be converted: " + SDL_GetError());
        return nullptr;
      }
      bytes->resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    cache_[clip.get()] = {clip, bytes};
    return bytes;
  }

  // The channel the chunk now plays on, or -1 when every channel stays busy.
  int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
      const int allocated = Mix_AllocateChannels(-1);
      if (allocated < kMaxMixChannels) {
        Mix_AllocateChannels(std::min(allocated * 2, kMaxMixChannels));
        channel = Mix_PlayChannel(-1, chunk, loops);
      }
    }
    if (channel < 0) {
      if (!exhausted_reported_)
        Log::Warning("[Audio] Every one of the " + std::to_string(Mix_AllocateChannels(-1)) +
                     " sound channels is busy; new sounds are silent until one is free");
      exhausted_reported_ = true;
      return -1;
    }
    exhausted_reported_ = false;
    return channel;
  }

  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::string description_;
  std::map<const AudioClip*, CachedClip> cache_;
  std::map<VoiceId, Voice> voices_;
  VoiceId last_voice_ = 0;
  // The one music stream, when a compressed clip plays on it.
  MusicHandle music_;
  std::shared_ptr<const AudioClip> music_clip_;  // its bytes are read as it plays
  VoiceId music_voice_ = 0;
  bool exhausted_reported_ = false;
};

}  // namespace

std::shared_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) < 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log::Warning("[Audio] The mixer has no Ogg Vorbis decoder (" + std::string(Mix_GetError()) +
                 "); compressed clips are silent");
  return std::make_shared<MixerBackend>();
}

}  // namespace engine
