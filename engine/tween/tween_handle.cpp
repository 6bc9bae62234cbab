/*
 * Carries out handle settings and controls on the core behind a weak pointer. Queries go through
 * Lock and changes through LockToChange, and both give null for a dead tween, which makes the call
 * a no-op. New setters should use LockToChange, or the manager may keep a tween parked on outdated
 * settings.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>

#include "engine/tween/detail/tween_core.h"

namespace engine {

// A killed core stays in the manager's list until the next compaction, so a successful lock alone
// does not mean the tween is alive.
std::shared_ptr<TweenCore> TweenControl::Lock() const {
  auto c = core_.lock();
  return c && !c->killed() ? c : nullptr;
}

std::shared_ptr<TweenCore> TweenControl::LockToChange() const {
  auto c = Lock();
  // Has the manager recheck its shades before it goes on to another tween, since the coming change
  // may mean this one can no longer stay hidden.
  if (c && c->shadeRole() != TweenCore::ShadeRole::None) TweenCore::BreakShades();
  return c;
}

void TweenControl::Pause() {
  if (auto c = LockToChange()) c->SetPaused(true);
}

void TweenControl::Play() {
  if (auto c = LockToChange()) c->SetPaused(false);
}

void TweenControl::Kill(bool complete) {
  if (auto c = LockToChange()) c->Kill(complete);
}

void TweenControl::Complete() {
  if (auto c = LockToChange()) c->Complete();
}

bool TweenControl::IsActive() const { return Lock() != nullptr; }

bool TweenControl::IsPlaying() const {
  auto c = Lock();
  // A tween still waiting out its delay counts as playing.
  return c && !c->paused() && !c->completed();
}

float TweenControl::Duration() const {
  auto c = Lock();
  return c ? c->duration : 0;
}

void TweenControl::ApplyEase(Ease ease) {
  if (auto c = LockToChange()) c->ease = ease;
}

void TweenControl::ApplyDelay(float seconds) {
  // Ignored once the tween has run.
  if (auto c = LockToChange(); c && !c->started()) c->delay = std::max(0.0f, seconds);
}

void TweenControl::ApplyLoops(int loops, LoopType type) {
  if (auto c = LockToChange()) {
    // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 gives -1 and 3 stays 3.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loop_type = type;
  }
}

void TweenControl::ApplyRelative(bool relative) {
  if (auto c = LockToChange(); c && !c->started()) c->relative = relative;
}

void TweenControl::ApplyUpdate(UpdateType type) {
  if (auto c = LockToChange()) c->update_type = type;
}

void TweenControl::ApplyTarget(Ref<Object> target) {
  if (auto c = LockToChange()) c->SetTarget(std::move(target));
}

void TweenControl::ApplyCallback(Slot slot, Callback callback) {
  // HiderOf never hides a tween that has callbacks, so adding one to a parked tween must break its
  // shade.
  auto c = LockToChange();
  if (!c) return;
  switch (slot) {
    case Slot::Start: c->SetCallback(c->on_start, std::move(callback)); break;
    case Slot::Update: c->SetCallback(c->on_update, std::move(callback)); break;
    case Slot::StepComplete: c->SetCallback(c->on_step_complete, std::move(callback)); break;
    case Slot::Complete: c->SetCallback(c->on_complete, std::move(callback)); break;
    case Slot::Kill: c->SetCallback(c->on_kill, std::move(callback)); break;
  }
}

}  // namespace engine
