#pragma once
// A clip player: plays one of its clips when asked (or its first clip when switched on, with
// playAutomatically), firing the clip's events. Updated in FramePhase::Animators.
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/animation_clip.h"
#include "engine/ui/animation_host.h"

namespace engine {

class Animation : public AnimationHost {
 public:
  bool playAutomatically = false;

  // The first clip added is the default clip; a clip of the same name replaces it.
  AnimationClip& AddClip(AnimationClip clip);
  const AnimationClip* FindClip(std::string_view name) const;

  // Starts the default clip, or the named one, from its start; false when there is none.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  float normalizedTime() const { return playback_.normalizedTime(); }

  void Advance(float scaled_seconds, float unscaled_seconds) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::map<std::string, AnimationClip, std::less<>> clips_;
  std::string default_clip_;
  ClipPlayback playback_;
};

}  // namespace engine
