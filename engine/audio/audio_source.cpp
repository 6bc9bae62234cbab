/*
 * Plays a clip by game time: whether it is playing and how far in it is come from start_time_,
 * position_ and the clip's length, not from the backend. Begin fixes those values, and StartVoice
 * makes the sound, either at once or from Update after a delay. Update also stops a one-shot that
 * has run out.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Frame times are sums of float steps: a sound due within this of now is due now.
constexpr double kTimeSlack = 1e-6;  // seconds
}  // namespace

AudioSource::~AudioSource() { StopVoice(); }

void AudioSource::SetVolume(float volume) {
  // Not-a-number is tested first because clamp would let it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (voice_)
    if (auto backend = backend_.lock()) backend->SetVolume(voice_, volume_);
}

float AudioSource::time() const {
  if (!playing_) return static_cast<float>(position_);
  if (Ended()) return 0;
  const double elapsed = Now() - start_time_;
  if (elapsed < 0) return static_cast<float>(position_);  // waiting for its delay
  double at = position_ + elapsed;
  // With a 2 s clip started at 0.5, 4 s elapsed gives 4.5, which wraps to 0.5.
  if (looping_ && ClipLength() > 0) at = std::fmod(at, ClipLength());
  return static_cast<float>(at);
}

void AudioSource::SetTime(float seconds) {
  const std::shared_ptr<AudioClip>& measured = playing_ ? playing_clip_ : clip;
  const double length = measured ? measured->length() : 0.0;
  const double at = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, length);
  if (!playing_ || Ended()) {
    position_ = at;
    return;
  }
  position_ = at;
  // During a delay only position_ moves; start_time_ stays, so the delay still runs its full
  // length.
  if (voice_started_) {
    start_time_ = Now();
    StopVoice();
    StartVoice();
  }
}

void AudioSource::Play() { Begin(0); }

void AudioSource::PlayDelayed(float delay_seconds) {
  Begin(std::isnan(delay_seconds) ? 0.0 : std::max(0.0, static_cast<double>(delay_seconds)));
}

void AudioSource::Begin(double delay_seconds) {
  StopVoice();
  // Has to come before playing_ is cleared, since Ended needs it. Update may not have seen the end
  // yet, and the old offset would be reused.
  if (playing_ && Ended()) position_ = 0;
  playing_ = false;
  if (!clip) {
    Log::Warning("[Audio] Nothing to play: the audio source on " + gameObject().name() + " has no clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("[Audio] The audio source on " + gameObject().name() + " is switched off and cannot play");
    return;
  }
  playing_clip_ = clip;
  looping_ = loop;
  // The clip may have been swapped for a shorter one since position_ was set.
  position_ = std::min(position_, ClipLength());
  playing_ = true;
  start_time_ = Now() + delay_seconds;
  if (delay_seconds <= 0) StartVoice();
}

void AudioSource::Stop() {
  StopVoice();
  playing_ = false;
  position_ = 0;
}

bool AudioSource::isPlaying() const { return playing_ && !Ended(); }

void AudioSource::Update() {
  if (!playing_) return;
  if (Ended()) {
    Stop();
    return;
  }
  // Tests voice_started_ rather than voice_, so a sound the backend could not start is not retried
  // each frame.
  if (!voice_started_ && Now() >= start_time_ - kTimeSlack) StartVoice();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { StopVoice(); }

double AudioSource::Now() const { return gameObject().world().time(); }

double AudioSource::ClipLength() const { return playing_clip_ ? playing_clip_->length() : 0.0; }

bool AudioSource::Ended() const {
  // A 2 s clip started at game time 10 from 0.5 ends at 11.5, less the slack.
  return playing_ && !looping_ && Now() >= start_time_ + (ClipLength() - position_) - kTimeSlack;
}

void AudioSource::StartVoice() {
  voice_started_ = true;
  auto backend = AudioOutput::Of(gameObject().world()).backend();
  backend_ = backend;
  // A sound started late (its delay ended between frames) starts as far in as it should be.
  const double late = std::max(0.0, Now() - start_time_);
  voice_ = backend->Start(playing_clip_, volume_, looping_, position_ + late);
}

void AudioSource::StopVoice() {
  if (voice_)
    if (auto backend = backend_.lock()) backend->Stop(voice_);
  voice_ = 0;
  voice_started_ = false;
}

}  // namespace engine
