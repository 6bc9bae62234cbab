#pragma once
// What Tween and Sequence handles share: fluent settings and controls. A handle refers to
// its tween weakly: once the tween is dead (completed, killed, its target destroyed) every
// setting and control is a no-op and IsActive() is false. Controls act on top-level tweens;
// a tween placed in a sequence is driven by it (Kill still takes it out).
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/tween_core.h"

namespace engine {

template <class Self>
class TweenHandle {
 public:
  using Callback = std::function<void()>;

  // --- Settings
  Self& SetEase(Ease ease) {
    if (auto c = Lock()) c->ease = ease;
    return self();
  }
  // Seconds before the first run; only before it has run.
  Self& SetDelay(float seconds) {
    if (auto c = Lock(); c && !c->started()) c->delay = std::max(0.0f, seconds);
    return self();
  }
  // loops: how many times to play (-1: without end; 0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (auto c = Lock()) {
      c->loops = loops < 0 ? -1 : std::max(1, loops);
      c->loop_type = type;
    }
    return self();
  }
  // The end value is an offset from the start value; only before the first run.
  Self& SetRelative(bool relative = true) {
    if (auto c = Lock(); c && !c->started()) c->relative = relative;
    return self();
  }
  Self& SetUpdate(UpdateType type) {
    if (auto c = Lock()) c->update_type = type;
    return self();
  }
  // Ties the tween to an object: it dies silently when the object is destroyed, and
  // Tween::KillTweensOf finds it.
  Self& SetTarget(Ref<Object> target) {
    if (auto c = Lock()) c->SetTarget(std::move(target));
    return self();
  }

  // --- Callbacks (run inside the exception barrier)
  Self& OnStart(Callback callback) { return Set(&TweenCore::on_start, std::move(callback)); }
  Self& OnUpdate(Callback callback) { return Set(&TweenCore::on_update, std::move(callback)); }
  Self& OnStepComplete(Callback callback) { return Set(&TweenCore::on_step_complete, std::move(callback)); }
  Self& OnComplete(Callback callback) { return Set(&TweenCore::on_complete, std::move(callback)); }
  Self& OnKill(Callback callback) { return Set(&TweenCore::on_kill, std::move(callback)); }

  // --- Controls
  void Pause() {
    if (auto c = Lock()) c->SetPaused(true);
  }
  // Plays on from where it was paused.
  void Play() {
    if (auto c = Lock()) c->SetPaused(false);
  }
  // Dies where it is; with complete, jumps to the end first (OnComplete runs).
  void Kill(bool complete = false) {
    if (auto c = Lock()) c->Kill(complete);
  }
  // Jumps to the end (of the current loop when endless), runs OnComplete and dies.
  void Complete() {
    if (auto c = Lock()) c->Complete();
  }
  bool IsActive() const { return Lock() != nullptr; }
  bool IsPlaying() const {
    auto c = Lock();
    return c && !c->paused() && !c->completed();
  }
  // One loop, seconds (without the delay).
  float Duration() const {
    auto c = Lock();
    return c ? c->duration : 0;
  }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  // The tween while it is alive.
  std::shared_ptr<TweenCore> Lock() const {
    auto c = core_.lock();
    return c && !c->killed() ? c : nullptr;
  }

  std::weak_ptr<TweenCore> core_;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(Callback TweenCore::*slot, Callback callback) {
    if (auto c = Lock()) (*c).*slot = std::move(callback);
    return self();
  }
};

}  // namespace engine
