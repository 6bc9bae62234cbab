/*
 * Keeps clips by name and plays one at a time through a single playback that points into the clip
 * map. Enabling registers with the animation system before any automatic start, and each advance
 * turns the frame's step into clip time.
 */
#include "engine/ui/animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

AnimationClip& Animation::AddClip(AnimationClip clip) {
  if (default_clip_.empty()) default_clip_ = clip.name;
  std::string name = clip.name;
  // Map nodes do not move, so this reference and the pointer held by the playback stay valid as
  // more clips are added.
  auto& stored = clips_[name];
  stored = std::move(clip);
  return stored;
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

bool Animation::Play() { return Play(default_clip_); }

bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = FindClip(name);
  if (!clip) {
    Log::Warning("Animation on " + gameObject().name() + " has no clip '" + std::string(name) + "'");
    return false;
  }
  playback_.Start(clip, 0);
  return true;
}

void Animation::Stop() { playback_.Stop(); }

bool Animation::IsPlaying() const { return playback_.clip() && !playback_.ended(); }

bool Animation::IsPlaying(std::string_view name) const { return IsPlaying() && playback_.clip()->name == name; }

void Animation::Advance(float scaled_seconds, float unscaled_seconds) {
  if (!playback_.clip()) return;
  if (!playback_.Advance(*this, Step(scaled_seconds, unscaled_seconds))) return;
  // Dropping the ended clip makes later advances return at once; normalizedTime() then reads 0,
  // not 1.
  if (playback_.ended()) playback_.Stop();
}

void Animation::OnEnable() {
  AnimationHost::OnEnable();
  if (playAutomatically) Play();
}

void Animation::OnDisable() {
  AnimationHost::OnDisable();
  Stop();
}

}  // namespace engine
