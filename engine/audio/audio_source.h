#pragma once
// A component that plays one clip, once or looped, on the world's sound output.
//
// Timing is the game's own: isPlaying and time follow game time (World::time), so a
// one-shot is over once its clip length (after any delay) of game time has passed, with a
// sound device or without one. The device only makes the sound.
//
//   auto source = object->AddComponent<engine::AudioSource>();
//   source->clip = clip;
//   source->loop = true;
//   source->SetVolume(0.5f);
//   source->Play();
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
 public:
  ~AudioSource() override;

  // --- Set before Play; both are read when the sound starts.
  std::shared_ptr<AudioClip> clip;
  bool loop = false;

  // 0..1 (clamped; not-a-number is 0); applies at once to a sound that plays.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Seconds into the clip. While playing it follows game time (wrapping around a loop);
  // otherwise it is where the next Play starts (0 once a sound has ended or stopped).
  float time() const;
  // Clamped to 0..clip length. While playing, the sound goes on from there.
  void SetTime(float seconds);

  // --- Playing
  // Starts the clip now, from time; restarts a sound that plays. Needs a clip and an
  // active, enabled source (logged otherwise: nothing plays).
  void Play();
  // The same after delay seconds of game time; the source counts as playing during the delay.
  void PlayDelayed(float delay_seconds);
  void Stop();
  bool isPlaying() const;

  // The backend's voice: 0 while waiting for a delay, when silent (no free channel) and
  // once stopped or over.
  VoiceId voice() const { return voice_; }

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double Now() const;
  double ClipLength() const;  // of the playing clip, seconds
  bool Ended() const;         // a one-shot past its end
  void Begin(double delay_seconds);
  void StartVoice();
  void StopVoice();

  float volume_ = 1;
  double position_ = 0;       // seconds into the clip at start_time_
  bool playing_ = false;
  bool looping_ = false;      // loop as it was when the sound started
  bool voice_started_ = false;
  double start_time_ = 0;     // game time at which position_ is heard
  std::shared_ptr<AudioClip> playing_clip_;
  std::weak_ptr<AudioBackend> backend_;
  VoiceId voice_ = 0;
};

}  // namespace engine
