#include "engine/tween/detail/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/callback_guard.h"

namespace engine {
namespace {

constexpr double kEndless = 1e30;  // seconds: "never" for endless loops
// Loop positions this close to a whole loop count as on it, so that a sum of float frame
// steps (0.02 fifty times) ends a one-second tween on its fiftieth step.
constexpr double kLoopEpsilon = 1e-5;
// Loop ends shown at most in one run, when a long step skips many short loops.
constexpr int kMaxLoopsShown = 64;
// An unshown run this far (in loops) or more before the end of the current loop changes nothing.
constexpr double kQuietMargin = 1e-3;

bool IsSet(const std::weak_ptr<Object>& weak) {
  const std::weak_ptr<Object> empty;
  return weak.owner_before(empty) || empty.owner_before(weak);
}

}  // namespace

void TweenCore::SetTarget(Ref<Object> target) {
  target_ = std::move(target);
  has_target_ = IsSet(target_.Weak());
  target_sink_ = {};
}

double TweenCore::FullDuration() const {
  if (loops < 0) return kEndless;
  return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

void TweenCore::Advance(double dt, bool shown) {
  if (killed_ || paused_) return;
  clock_ += dt;
  // Outside its own run no complete or kill request waits, so a quiet run is all GoTo would do.
  if (!shown && !running_ && !completed_ && QuietAt(clock_)) return;
  shown_ = shown;
  GoTo(clock_);
  shown_ = true;
  if (completed_ && !killed_ && !in_sequence_) Die(false);
}

void TweenCore::GoTo(double t) {
  if (killed_ || running_) return;
  Run(t);
  while (complete_requested_ && !killed_ && !completed_) {
    complete_requested_ = false;
    if (loops < 0) loops = steps_done_ + 1;
    Run(FullDuration());
  }
  complete_requested_ = false;
  if (kill_requested_ && !killed_) Die(false);
}

void TweenCore::Complete() {
  if (killed_) return;
  if (running_) {
    complete_requested_ = true;
    return;
  }
  if (!completed_) {
    if (loops < 0) loops = steps_done_ + 1;
    GoTo(FullDuration());
  }
  if (!in_sequence_ && !killed_) Die(false);
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    if (running_) {
      complete_requested_ = kill_requested_ = true;
      return;
    }
    Complete();
  }
  Die(false);
}

void TweenCore::DieSilently() { Die(true); }

void TweenCore::Die(bool silent) {
  if (killed_) return;
  killed_ = true;
  departures_.fetch_add(1, std::memory_order_relaxed);
  if (silent) return;
  FireSlot(on_kill, "tween OnKill");
  OnDeath();
}

void TweenCore::ResetRun() {
  completed_ = false;
  steps_done_ = 0;
}

bool TweenCore::Fire(const Callback& callback, const char* what) {
  if (callback) {
    const Callback call = callback;  // the callback may replace itself
    GuardedCall(what, call);
  }
  return !killed_;
}

bool TweenCore::FireSlot(CallbackSlot& slot, const char* what) {
  if (slot) {
    // Moved out while it runs (no copy), and put back unless it set its slot anew.
    Callback call = std::move(slot.call);
    const std::uint32_t sets = slot.sets;
    GuardedCall(what, call);
    if (slot.sets == sets) slot.call = std::move(call);
    RefreshCallbacks();
  }
  return !killed_;
}

bool TweenCore::QuietAt(double t) const {
  return started_ && duration > 0 && (loops < 0 || steps_done_ < loops) && !hasCallbacks() &&
         t < delay + duration * (steps_done_ + 1 - kQuietMargin);
}

bool TweenCore::IsBackward(int loop) const { return loop_type == LoopType::Yoyo && loop % 2 == 1; }

void TweenCore::Show(float eased, int loop, bool backward) {
  GuardedCall("tween update", [&] { Apply(eased, loop, backward); });
}

void TweenCore::ShowAt(float t, int loop, bool backward) {
  if (shown_) Show(Evaluate(ease, t), loop, backward);
}

void TweenCore::Run(double t) {
  if (!shown_ && QuietAt(t)) return;
  if (started_)
    t = std::max(t, static_cast<double>(delay));
  else if (t + kLoopEpsilon * std::max(1.0f, delay) < delay)
    return;
  running_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running_};

  if (!started_) {
    started_ = true;
    GuardedCall("tween start values", [&] { Capture(); });
    if (!FireSlot(on_start, "tween OnStart")) return;
  }

  const double p = std::max(0.0, t - delay);
  const bool endless = loops < 0;
  const int count = endless ? 0 : std::max(loops, 1);
  int loop = 0, steps_now = 0;
  double fraction = 1;
  if (duration <= 0) {
    steps_now = endless ? steps_done_ + 1 : count;
    loop = steps_now - 1;
  } else {
    double q = p / duration;
    // The nearest whole number: floor(q + 0.5) is inlined where std::round is a call; the two
    // part only for q near half way between two, where neither is close enough to count (q >= 0).
    if (const double whole = std::floor(q + 0.5); std::fabs(q - whole) < kLoopEpsilon) q = whole;
    if (!endless && q >= count) {
      steps_now = count;
      loop = count - 1;
    } else {
      const double whole = std::min(std::floor(q), 1e9);
      steps_now = loop = static_cast<int>(whole);
      fraction = q - whole;
    }
  }
  // Loops ended since the last run: each shows its end, then reports it.
  if (loop - steps_done_ > kMaxLoopsShown) steps_done_ = loop - kMaxLoopsShown;
  while (steps_done_ < steps_now && steps_done_ < loop) {
    const bool back = IsBackward(steps_done_);
    ShowAt(back ? 0.0f : 1.0f, steps_done_, back);
    if (killed_) return;
    ++steps_done_;
    if (!FireSlot(on_step_complete, "tween OnStepComplete")) return;
  }
  const bool backward = IsBackward(loop);
  ShowAt(static_cast<float>(backward ? 1 - fraction : fraction), loop, backward);
  if (killed_ || !FireSlot(on_update, "tween OnUpdate")) return;
  while (steps_done_ < steps_now) {
    ++steps_done_;
    if (!FireSlot(on_step_complete, "tween OnStepComplete")) return;
  }
  if (!endless && steps_done_ >= count && !completed_) {
    completed_ = true;
    FireSlot(on_complete, "tween OnComplete");
  }
}

}  // namespace engine
