/*
 * Turns the sequence's eased progress into a time in seconds and drives each member to that time
 * less its own start. Adding items stretches duration to cover them; the base class's run then
 * calls Apply, which readies members for a new forward loop and passes the time to Show.
 */
#include "engine/tween/detail/sequence_core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // seconds
}

bool SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& tween) {
  const char* refused = nullptr;
  if (!tween || tween->killed())
    refused = "a dead tween";
  else if (tween.get() == this)
    refused = "a sequence into itself";
  else if (tween->inSequence())
    refused = "a tween that is already in a sequence";
  else if (tween->started())
    refused = "a tween that has already run";
  if (refused) {
    Log::Warning(std::string("Tween sequence: cannot add ") + refused);
    return false;
  }
  // An endless member reports a FullDuration of 1e30 seconds, which would become the sequence's
  // own duration below.
  if (tween->loops < 0) {
    Log::Warning("Tween sequence: a member cannot loop without end; it plays once");
    tween->loops = 1;
  }
  at = std::max(0.0, at);
  tween->MarkInSequence();
  items_.push_back({at, tween, {}});
  last_start_ = at;
  // Delay and loops count: a member at 2 with delay 0.5 and two 1-second loops ends at 4.5.
  duration = static_cast<float>(std::max<double>(duration, at + tween->FullDuration()));
  return true;
}

void SequenceCore::AddCallback(double at, Callback callback) {
  at = std::max(0.0, at);
  items_.push_back({at, nullptr, std::move(callback)});
  duration = static_cast<float>(std::max<double>(duration, at));
}

bool SequenceCore::MembersAlive() const {
  return std::all_of(items_.begin(), items_.end(),
                     [](const Item& item) { return !item.tween || item.tween->killed() || item.tween->TargetsAlive(); });
}

void SequenceCore::Apply(float eased, int loop, bool backward) {
  if (loop != shown_loop_) {
    if (shown_loop_ >= 0 && !backward) {  // a forward loop: members play again, keeping their start values
      for (auto& item : items_)
        if (item.tween) item.tween->ResetRun();
      // Below the lowest start, 0, so a callback at 0 passes the at > reached_ test.
      reached_ = -1;
    }
    shown_loop_ = loop;
  }
  // Backward (yoyo) loops show the members going back; callbacks run on forward loops only.
  Show(static_cast<double>(eased) * duration, !backward);
}

void SequenceCore::Show(double time, bool callbacks) {
  for (std::size_t i = 0; i < items_.size() && !killed(); ++i) {
    const double at = items_[i].at;
    // Items are only ever added, so the member stays owned while it runs, even when one of
    // its callbacks adds to this sequence.
    if (TweenCore* tween = items_[i].tween.get()) {
      if (tween->killed()) continue;
      const double local = time - at;
      // A started member is still driven before its start, so going back shows its start value.
      if (!tween->started() && local < -kTimeEpsilon) continue;
      if (tween->completed() && local >= tween->FullDuration()) continue;
      tween->GoTo(local);
    } else if (callbacks && at > reached_ && at <= time + kTimeEpsilon) {
      // Copied because the callback may add items and reallocate items_.
      const Callback callback = items_[i].callback;
      Fire(callback, "tween sequence callback");
    }
  }
  // An ease may move time back: after 1.1, a return to 0.95 does not rerun a callback at 1.
  if (callbacks) reached_ = std::max(reached_, time);
}

void SequenceCore::OnDeath() {
  for (auto& item : items_)
    if (item.tween) item.tween->Kill();
}

}  // namespace engine
