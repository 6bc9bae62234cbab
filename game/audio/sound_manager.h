#pragma once
// The sound service: plays catalogue sounds by id, once or looped, each live sound on a
// child object of its own; stops them by id; obeys the sound-effects and music settings,
// read from the preferences at every use. Persistent manager of the Loading scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content_handle.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class SoundManager : public engine::Component {
 public:
  enum class SoundType { SoundEffect = 0, Music = 1 };

  // One catalogue entry.
  struct SoundInfo {
    std::string id;  // compared exactly (case-sensitive)
    std::shared_ptr<engine::AudioClip> audioClip;
    SoundType type = SoundType::SoundEffect;
    bool playAndLoopOnStart = false;  // played looped by the catalogue load and PlayAtStart
    float clipVolume = 1;             // 0..1
  };

  // One live sound; it owns the source's object, a child of the sound service's object.
  struct PlayingSound {
    SoundInfo soundInfo;
    engine::Ref<engine::AudioSource> audioSource;
  };

  static engine::Ref<SoundManager> inst;

  // The catalogue, set in the scene (may be empty); the catalogue load appends to it.
  std::vector<SoundInfo> soundInfos;

  // --- Playing and stopping
  void Play(const std::string& id);
  // playDelay: seconds of game time before the sound starts; 0 or less starts it at once.
  void Play(const std::string& id, bool loop, float playDelay);
  // Stops and destroys every live sound of the id, one-shot and looping.
  void Stop(const std::string& id);
  // Whether any live sound (a one-shot until reaped, a loop until stopped) holds the id's clip.
  bool Get_Is_Playing_Sound(const std::string& id) const;
  // The clip of the first entry with the id; null when there is none.
  std::shared_ptr<engine::AudioClip> Get_Clip(const std::string& id) const;
  // Whether the first looping sound of the id is playing.
  bool Is_Playing_Music(const std::string& soundName) const;

  // --- Settings ("isSoundEffectsOn", "isMusicOn", default true)
  static bool isSoundEffectsOn();
  static void SetIsSoundEffectsOn(bool on);
  static bool isMusicOn();
  static void SetIsMusicOn(bool on);
  // Stores the setting of a type and starts (its play-and-loop-on-start entries) or stops
  // that type; the value the setting already holds changes nothing.
  void SetSoundTypeOnOff(SoundType type, bool isOn);
  // play: starts the loop-on-start music when music is on and nothing loops; otherwise
  // stops all music when music is on.
  void PlayMusic(bool play);

  // --- Live sounds, read only
  const std::vector<PlayingSound>& PlayingAudioSources() const { return playingAudioSources; }
  const std::vector<PlayingSound>& LoopingAudioSources() const { return loopingAudioSources; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static bool IsOn(SoundType type);
  void Stop(SoundType type);
  void StopAllSounds(const std::string& id, std::vector<PlayingSound>& list);
  void StopAllSounds(SoundType type, std::vector<PlayingSound>& list);
  void PlayAtStart(SoundType type);
  const SoundInfo* GetSoundInfo(const std::string& id) const;
  engine::Ref<engine::AudioSource> CreateAudioSource(const std::string& id);
  static bool Is_Playing_Home_Bg(const std::string& id, const std::vector<PlayingSound>& list);
  void EndSound(PlayingSound& sound);
  void ReapFinishedSounds();

  engine::Routine LoadAllClip();
  void AddLoadedInfo(const engine::ContentHandle& load);

  std::vector<PlayingSound> playingAudioSources;  // live one-shots
  std::vector<PlayingSound> loopingAudioSources;  // live loops
  std::vector<engine::ContentHandle> clipLoads;   // the loaded records, held for the whole run
};
