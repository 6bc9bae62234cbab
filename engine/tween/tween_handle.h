#pragma once
// What Tween and Sequence handles share: fluent settings and controls. A handle refers to
// its tween weakly: once the tween is dead (completed, killed, its target destroyed) every
// setting and control is a no-op and IsActive() is false. Controls act on top-level tweens;
// a tween placed in a sequence is driven by it (Kill still takes it out).
//
// Time t of a tween's own timeline runs from 0 (creation) over the delay, then over
// duration × loops. The tween first runs, taking its start values and calling OnStart, at
// the first t at or past the delay. Within one run the callbacks come in this order:
// OnStart (first run only); for each loop that ended since the last run, its end values
// and OnStepComplete; the values at t and OnUpdate; OnStepComplete when t is the end of
// the last loop, then OnComplete (once); OnKill when the tween dies, by completion or Kill.
// A tween whose target is destroyed dies silently: no value is set and no callback runs.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenCore;

// The settings and controls themselves, on the tween behind the handle.
class TweenControl {
 public:
  using Callback = std::function<void()>;

  // --- Controls
  void Pause();
  // Plays on from where it was paused.
  void Play();
  // Dies where it is; with complete, jumps to the end first (OnComplete runs).
  void Kill(bool complete = false);
  // Jumps to the end (of the current loop when endless), runs OnComplete and dies.
  void Complete();
  bool IsActive() const;
  bool IsPlaying() const;
  // One loop, seconds (without the delay).
  float Duration() const;

 protected:
  enum class Slot { Start, Update, StepComplete, Complete, Kill };

  TweenControl() = default;
  explicit TweenControl(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  // The tween while it is alive.
  std::shared_ptr<TweenCore> Lock() const;
  // The same, for a setting or control that changes it.
  std::shared_ptr<TweenCore> LockToChange() const;

  void ApplyEase(Ease ease);
  void ApplyDelay(float seconds);
  void ApplyLoops(int loops, LoopType type);
  void ApplyRelative(bool relative);
  void ApplyUpdate(UpdateType type);
  void ApplyTarget(Ref<Object> target);
  void ApplyCallback(Slot slot, Callback callback);

  std::weak_ptr<TweenCore> core_;
};

template <class Self>
class TweenHandle : public TweenControl {
 public:
  // --- Settings
  Self& SetEase(Ease ease) {
    ApplyEase(ease);
    return self();
  }
  // Seconds before the first run; only before it has run.
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return self();
  }
  // loops: how many times to play (-1: without end; 0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return self();
  }
  // The end value is an offset from the start value; only before the first run.
  Self& SetRelative(bool relative = true) {
    ApplyRelative(relative);
    return self();
  }
  Self& SetUpdate(UpdateType type) {
    ApplyUpdate(type);
    return self();
  }
  // Ties the tween to an object: it dies silently when the object is destroyed, and
  // Tween::KillTweensOf finds it.
  Self& SetTarget(Ref<Object> target) {
    ApplyTarget(std::move(target));
    return self();
  }

  // --- Callbacks (run inside the exception barrier)
  Self& OnStart(Callback callback) { return Set(Slot::Start, std::move(callback)); }
  Self& OnUpdate(Callback callback) { return Set(Slot::Update, std::move(callback)); }
  Self& OnStepComplete(Callback callback) { return Set(Slot::StepComplete, std::move(callback)); }
  Self& OnComplete(Callback callback) { return Set(Slot::Complete, std::move(callback)); }
  Self& OnKill(Callback callback) { return Set(Slot::Kill, std::move(callback)); }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenCore> core) : TweenControl(std::move(core)) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(Slot slot, Callback callback) {
    ApplyCallback(slot, std::move(callback));
    return self();
  }
};

}  // namespace engine
