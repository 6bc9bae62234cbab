/*
 * Runs named clips as states: current_ names the state and one playback holds its clip and time,
 * and Enter changes both together. Triggers wait as hashed ids in a set until an advance matches
 * them against the transition list. Exit transitions share that list under id 0.
 */
#include "engine/ui/animator.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Clearing the top bit keeps the id non-negative as an int.
  const int id = static_cast<int>(hash & 0x7fffffff);
  return id == 0 ? 1 : id;  // 0 marks exit transitions
}

AnimationClip& Animator::AddClip(AnimationClip clip) {
  if (default_state_.empty()) default_state_ = clip.name;
  std::string name = clip.name;
  auto& stored = clips_[name];
  stored = std::move(clip);
  EnterDefaultIfIdle();
  return stored;
}

void Animator::SetDefaultState(std::string name) {
  default_state_ = std::move(name);
  EnterDefaultIfIdle();
}

void Animator::EnterDefaultIfIdle() {
  // Set up after being switched on (states are added in code): start like a fresh animator.
  if (current_.empty() && isActiveAndEnabled() && HasState(default_state_)) Enter(default_state_, 0);
}

void Animator::AddTransition(std::string from, std::string to, std::string_view trigger) {
  transitions_.push_back({std::move(from), std::move(to), StringToHash(trigger)});
}

void Animator::AddExitTransition(std::string from, std::string to) {
  transitions_.push_back({std::move(from), std::move(to), 0});
}

bool Animator::HasState(std::string_view name) const { return clips_.find(name) != clips_.end(); }

const AnimationClip* Animator::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

void Animator::Enter(const std::string& state, float seconds) {
  current_ = state;
  // Callers have checked that the state exists, so the clip is not null here.
  playback_.Start(FindClip(state), seconds);
}

void Animator::Play(std::string_view state, float normalized_time) {
  const AnimationClip* clip = FindClip(state);
  if (!clip) {
    Log::Warning("Animator on " + gameObject().name() + " has no state '" + std::string(state) + "'");
    return;
  }
  // The fraction becomes seconds: 0.5 of a 3-second clip starts at 1.5.
  Enter(std::string(state), normalized_time * clip->length);
}

// Setting a trigger twice before it is taken still gives one transition.
void Animator::SetTrigger(int id) { triggers_.insert(id); }
void Animator::ResetTrigger(int id) { triggers_.erase(id); }

bool Animator::IsPlaying() const { return playback_.clip() && !playback_.ended(); }

bool Animator::TakeTriggerTransition() {
  // Pass 0 tries transitions from the current state and pass 1 those from any state, so a state's
  // own transition wins even when added later. The target is checked before the trigger is erased,
  // so an unknown target leaves the trigger set.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Transition& t : transitions_) {
      if (t.trigger == 0 || !triggers_.contains(t.trigger)) continue;
      const bool matches = pass == 0 ? t.from == current_ : t.from == kAnyState;
      if (!matches || !HasState(t.to)) continue;
      triggers_.erase(t.trigger);
      Enter(t.to, 0);
      return true;
    }
  }
  return false;
}

void Animator::Advance(float scaled_seconds, float unscaled_seconds) {
  EnterDefaultIfIdle();
  if (current_.empty()) return;
  TakeTriggerTransition();
  // False means a callback switched off or destroyed the host or entered another state, so the
  // exit transitions below must not run for the old one.
  if (!playback_.Advance(*this, Step(scaled_seconds, unscaled_seconds))) return;
  if (!playback_.ended()) return;
  for (const Transition& t : transitions_)
    if (t.trigger == 0 && t.from == current_ && HasState(t.to)) {
      // Time left over from the ended clip is not carried on: the new one starts at 0 and first
      // advances in the next update.
      Enter(t.to, 0);
      return;
    }
}

void Animator::OnEnable() {
  AnimationHost::OnEnable();
  if (HasState(default_state_)) Enter(default_state_, 0);
}

void Animator::OnDisable() {
  AnimationHost::OnDisable();
  triggers_.clear();
}

}  // namespace engine
