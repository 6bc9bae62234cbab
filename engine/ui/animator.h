#pragma once
// A state machine of named clips, set up in code: one state per clip, transitions fired by
// triggers (from one state or from any state) and transitions taken when a clip that does
// not loop ends. Updated in FramePhase::Animators.
//
// Each update: the first transition whose trigger is set (the current state's own, then the
// any-state ones, in the order added) consumes the trigger and enters its target at time 0;
// then the state's clip advances, firing its events; then a clip that has ended moves on by
// its exit transition, if it has one. A trigger with no transition to take stays set until
// one takes it or it is reset. Switching the animator on starts the default state (the first
// clip added unless set) from 0, as does adding that clip to an animator that is on;
// switching it off clears the triggers.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/animation_clip.h"
#include "engine/ui/animation_host.h"

namespace engine {

class Animator : public AnimationHost {
 public:
  static constexpr std::string_view kAnyState = "Any State";

  // Parameter ids for SetTrigger; the same name always gives the same id.
  static int StringToHash(std::string_view name);

  // --- Set-up
  // Adds a state playing the clip, named as the clip; a clip of the same name replaces it.
  AnimationClip& AddClip(AnimationClip clip);
  void SetDefaultState(std::string name);
  // from: a state name or kAnyState.
  void AddTransition(std::string from, std::string to, std::string_view trigger);
  void AddExitTransition(std::string from, std::string to);
  bool HasState(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;

  // --- Playing
  // Enters the state at once at the given fraction of its clip; its events from there on
  // fire in the next update. An unknown state is logged and ignored.
  void Play(std::string_view state, float normalized_time = 0);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool IsTriggerSet(std::string_view name) const { return triggers_.contains(StringToHash(name)); }

  const std::string& currentStateName() const { return current_; }
  bool IsInState(std::string_view name) const { return current_ == name; }
  // Time in the state over its clip's length; past 1 once the clip ended or looped.
  float normalizedTime() const { return playback_.normalizedTime(); }
  // A state plays and its clip has not ended (a looping clip never ends).
  bool IsPlaying() const;

  void Advance(float scaled_seconds, float unscaled_seconds) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Transition {
    std::string from, to;
    int trigger;  // 0: taken when the from state's clip ends
  };
  void Enter(const std::string& state, float seconds);
  void EnterDefaultIfIdle();
  bool TakeTriggerTransition();

  std::map<std::string, AnimationClip, std::less<>> clips_;
  std::string default_state_;
  std::vector<Transition> transitions_;
  std::set<int> triggers_;
  std::string current_;
  ClipPlayback playback_;
};

}  // namespace engine
