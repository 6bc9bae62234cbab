#pragma once
// An animation clip defined in code: a length, whether it loops, the events it fires at
// given times (each calls the named method on the animated object, as a message to all its
// components) and an optional sampler that poses the object at a time of the clip.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct AnimationEvent {
  float time = 0;  // seconds from the clip's start
  std::string functionName;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  // Called each update with the clip time (seconds, 0 to length).
  std::function<void(GameObject&, float)> sample;

  AnimationClip& AddEvent(float time, std::string function_name) {
    events.push_back({time, std::move(function_name)});
    return *this;
  }
};

// Plays one clip on a host component's object: keeps the time, fires each event once as its
// time is passed (an event at the start time fires on the first advance; a looping clip
// fires its events again every cycle), and samples the pose.
class ClipPlayback {
 public:
  void Start(const AnimationClip* clip, float seconds = 0);
  void Stop() { clip_ = nullptr; }
  const AnimationClip* clip() const { return clip_; }
  float time() const { return time_; }  // seconds since the start; grows past the length
  float normalizedTime() const;         // time / length
  bool ended() const;                   // a clip that does not loop has reached its end

  // Advances by seconds. Stops early, returning false, when an event destroyed or switched
  // off the host or started another clip.
  bool Advance(Component& host, float seconds);

 private:
  bool FireEvents(Component& host, const AnimationClip& clip, double from, double to, bool include_from);

  const AnimationClip* clip_ = nullptr;
  double time_ = 0;
  bool fresh_ = true;
  unsigned generation_ = 0;
};

}  // namespace engine
