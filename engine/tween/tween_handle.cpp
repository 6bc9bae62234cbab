#include "engine/tween/tween_handle.h"

#include <algorithm>

#include "engine/tween/detail/tween_core.h"

namespace engine {

std::shared_ptr<TweenCore> TweenControl::Lock() const {
  auto c = core_.lock();
  return c && !c->killed() ? c : nullptr;
}

void TweenControl::Pause() {
  if (auto c = Lock()) c->SetPaused(true);
}

void TweenControl::Play() {
  if (auto c = Lock()) c->SetPaused(false);
}

void TweenControl::Kill(bool complete) {
  if (auto c = Lock()) c->Kill(complete);
}

void TweenControl::Complete() {
  if (auto c = Lock()) c->Complete();
}

bool TweenControl::IsActive() const { return Lock() != nullptr; }

bool TweenControl::IsPlaying() const {
  auto c = Lock();
  return c && !c->paused() && !c->completed();
}

float TweenControl::Duration() const {
  auto c = Lock();
  return c ? c->duration : 0;
}

void TweenControl::ApplyEase(Ease ease) {
  if (auto c = Lock()) c->ease = ease;
}

void TweenControl::ApplyDelay(float seconds) {
  if (auto c = Lock(); c && !c->started()) c->delay = std::max(0.0f, seconds);
}

void TweenControl::ApplyLoops(int loops, LoopType type) {
  if (auto c = Lock()) {
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loop_type = type;
  }
}

void TweenControl::ApplyRelative(bool relative) {
  if (auto c = Lock(); c && !c->started()) c->relative = relative;
}

void TweenControl::ApplyUpdate(UpdateType type) {
  if (auto c = Lock()) c->update_type = type;
}

void TweenControl::ApplyTarget(Ref<Object> target) {
  if (auto c = Lock()) c->SetTarget(std::move(target));
}

void TweenControl::ApplyCallback(Slot slot, Callback callback) {
  auto c = Lock();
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
