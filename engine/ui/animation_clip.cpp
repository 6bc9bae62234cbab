/*
 * Moves a clip's time forward, poses the object at the new time, then sends the events inside the
 * span just covered, in time order. A looping clip's time is not wrapped: cycles are found by
 * division, so one long step can fire several. Start raises a generation counter, which tells a
 * running advance that a callback has started another clip.
 */
#include "engine/ui/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/callback_guard.h"

namespace engine {
namespace {
// Bounds the event loop when one step spans very many cycles of a short clip.
constexpr int kMaxCyclesPerAdvance = 1000;
// Frame steps are floats: a time this close to a moment counts as reaching it (seconds).
constexpr double kTimeSlack = 1e-5;

// A zero-length clip does not count as looping, which keeps the fmod and the divisions by length
// defined.
bool Loops(const AnimationClip& clip) { return clip.loop && clip.length > 0; }
}  // namespace

void ClipPlayback::Start(const AnimationClip* clip, float seconds) {
  clip_ = clip;
  time_ = std::max(0.0f, seconds);
  fresh_ = true;
  ++generation_;
}

float ClipPlayback::normalizedTime() const {
  if (!clip_) return 0;
  if (clip_->length <= 0) return 1;
  return static_cast<float>(time_ / clip_->length);
}

bool ClipPlayback::ended() const { return clip_ && !Loops(*clip_) && time_ + kTimeSlack >= clip_->length; }

bool ClipPlayback::Advance(Component& host, float seconds) {
  if (!clip_) return true;
  const AnimationClip* clip = clip_;
  const double from = time_;
  const double to = time_ + std::max(0.0f, seconds);
  const bool include_from = fresh_;
  const unsigned generation = generation_;
  // The new time is stored before callbacks run, so one that calls Start keeps its own start time.
  time_ = to;
  fresh_ = false;
  if (clip->sample) {
    const double at = Loops(*clip) ? std::fmod(to, static_cast<double>(clip->length)) : std::min<double>(to, clip->length);
    // Copied so that the function stays alive while it runs, even if it replaces the clip.
    auto sample = clip->sample;
    GuardedCall("animation " + clip->name, [&] { sample(host.gameObject(), static_cast<float>(at)); });
    if (generation != generation_ || host.IsDestroyed() || !host.isActiveAndEnabled()) return false;
  }
  return FireEvents(host, *clip, from, to, include_from);
}

bool ClipPlayback::FireEvents(Component& host, const AnimationClip& source, double from, double to, bool include_from) {
  const AnimationClip* clip = &source;
  if (clip->events.empty()) return true;
  // A copy, so callbacks may change the clip's events during the loop. The stable sort keeps
  // events of equal time in the order added.
  std::vector<AnimationEvent> events = clip->events;
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  const double length = clip->length;
  const bool loops = Loops(*clip);
  const long first_cycle = loops ? static_cast<long>(std::floor(from / length)) : 0;
  const long last_cycle =
      loops ? std::min(static_cast<long>(std::floor((to + kTimeSlack) / length)), first_cycle + kMaxCyclesPerAdvance) : 0;
  const unsigned generation = generation_;
  for (long cycle = first_cycle; cycle <= last_cycle; ++cycle) {
    for (const AnimationEvent& event : events) {
      const double at = static_cast<double>(cycle) * (loops ? length : 0) + event.time;
      // The span excludes its start and includes its end, so an event on the boundary of two steps
      // fires in one of them. Example: length 2, event at 0.5, step from 2.4 to 4.6 covers cycles
      // 1 and 2 and fires at 2.5 and 4.5.
      const bool after_from = include_from ? at >= from - kTimeSlack : at > from + kTimeSlack;
      const bool passed = after_from && at <= to + kTimeSlack;
      if (!passed) continue;
      GameObject& object = host.gameObject();
      if (!object.SendMessage(event.functionName))
        Log::Error("AnimationEvent '" + event.functionName + "' of clip '" + clip->name + "' on " + object.name() +
                   " has no receiver");
      if (generation != generation_ || host.IsDestroyed() || !host.isActiveAndEnabled()) return false;
    }
  }
  return true;
}

}  // namespace engine
