#pragma once
// The timeline every tween shares: delay, loops, ease, callbacks and play state. The kinds
// (property, path, sequence) supply how start values are taken and how a point in time is shown.
// Inside the tween module; the order of the callbacks is told in tween_handle.h.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenShade;

class TweenCore {
 public:
  using Callback = std::function<void()>;

  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- Settings (the handle writes them; read at every run)
  float duration = 0;      // one loop, seconds
  float delay = 0;         // seconds before the first run
  int loops = 1;           // -1: without end
  LoopType loop_type = LoopType::Restart;
  Ease ease = kDefaultEase;
  UpdateType update_type = UpdateType::Normal;
  bool relative = false;   // end values are offsets from the start values
  // A callback and how many times it was set: a callback may set its own slot anew.
  struct CallbackSlot {
    Callback call;
    std::uint32_t sets = 0;
    void Set(Callback callback) {
      call = std::move(callback);
      ++sets;
    }
    explicit operator bool() const { return static_cast<bool>(call); }
  };
  // Sets one of the slots below (on_start ... on_kill).
  void SetCallback(CallbackSlot& slot, Callback callback) {
    slot.Set(std::move(callback));
    RefreshCallbacks();
  }

  // The object the tween works on; once it is destroyed the tween dies silently.
  void SetTarget(Ref<Object> target);
  bool hasTarget() const { return has_target_; }
  Object* targetObject() const { return target_.Get(); }

  // --- State
  bool killed() const { return killed_; }
  bool completed() const { return completed_; }
  bool started() const { return started_; }
  bool paused() const { return paused_; }
  bool running() const { return running_; }  // inside its own run (a callback of it)
  void SetPaused(bool paused) { paused_ = paused; }
  bool inSequence() const { return in_sequence_; }
  void MarkInSequence() {
    in_sequence_ = true;
    departures_.fetch_add(1, std::memory_order_relaxed);
  }
  // Counts tweens, of any world, that died or joined a sequence: a list of top-level tweens
  // holds none of those while this is where it stood when the list was last swept.
  static std::uint64_t departures() { return departures_.load(std::memory_order_relaxed); }
  // delay + duration × loops, seconds; a very large number for endless loops.
  double FullDuration() const;

  // Where the shown values go (tween_types.h).
  virtual TweenSink sink() const { return {}; }
  // sink() for a tween whose targets are alive, without a virtual call for kinds that write
  // one value of their target.
  TweenSink liveSink() const { return target_sink_.object ? target_sink_ : sink(); }
  // Whether any callback slot is set (outside the tween's own callbacks).
  bool hasCallbacks() const { return has_callbacks_; }
  // Whether sink() is one value of the target set last, set without being read.
  bool hasTargetSink() const { return target_sink_.object != nullptr; }

  // --- Shades (tween_shade.h): tweens parked, unvisited, behind a later one
  enum class ShadeRole : std::uint8_t { None, Member, Bystander };
  ShadeRole shadeRole() const { return shade_role_; }
  void SetShadeRole(ShadeRole role) { shade_role_ = role; }
  // The shade whose parked run starts at this tween's entry, if any.
  TweenShade* leadingShade() const { return leading_shade_; }
  void SetLeadingShade(TweenShade* shade) { leading_shade_ = shade; }
  // A handle changing a tween of a shade calls this: every shade checks it before it is trusted again.
  static void BreakShades() { shade_breaks_.fetch_add(1, std::memory_order_relaxed); }
  static std::uint64_t shadeBreaks() { return shade_breaks_.load(std::memory_order_relaxed); }
  // A parked tween's clock catching up, by one pass it was not visited in.
  void AddClock(double dt) { clock_ += dt; }
  // Seconds of the timeline left from the clock (finite loops).
  double remaining() const { return FullDuration() - clock_; }
  // Seconds advanced (top-level), pauses excluded.
  double clock() const { return clock_; }

  // --- Driving
  // A top-level tween: advances its clock by dt seconds and runs; completion kills it.
  // Unshown, it runs its timeline without showing values (a later tween overwrites them).
  void Advance(double dt, bool shown = true);
  // Shows time t of the timeline (a sequence drives its members through this).
  void GoTo(double t);
  // Jumps to the end (of the current loop when endless) with its callbacks, then dies
  // when top-level. Inside one of its own callbacks this happens when the callback returns.
  void Complete();
  // Dies, calling OnKill; with complete, completes first.
  void Kill(bool complete = false);
  // Dies without a callback (its target is gone).
  void DieSilently();
  // False when the target, or a member's target, has been destroyed.
  bool TargetsAlive() const { return (!has_target_ || target_.Get() != nullptr) && (!has_members_ || MembersAlive()); }

 protected:
  // Takes the start values (first run).
  virtual void Capture() = 0;
  // Shows the eased progress (0..1, Back and Elastic leave it) of loop number loop;
  // backward is set on the backward loops of a yoyo.
  virtual void Apply(float eased, int loop, bool backward) = 0;
  // Called on death (not silent), after this tween's OnKill.
  virtual void OnDeath() {}
  // For a kind with member tweens (set has_members_): false when a member's target is gone.
  virtual bool MembersAlive() const { return true; }
  bool has_members_ = false;
  // A sequence restarts its members at each of its loops.
  friend class SequenceCore;
  void ResetRun();

  // For a kind whose shown values go to one value of its target, set without being read:
  // where sink() says they go, while the target set last is alive. SetTarget clears it.
  void SetTargetSink(TweenSink sink) { target_sink_ = sink; }

  // Runs a callback inside the exception barrier; false when the tween died in it.
  bool Fire(const Callback& callback, const char* what);
  // The same for a callback slot of this tween, which the callback may set anew.
  bool FireSlot(CallbackSlot& slot, const char* what);

 private:
  void Run(double t);
  // Whether an unshown run to t would change nothing: started, with nothing to call and no
  // loop end or completion near.
  bool QuietAt(double t) const;
  bool IsBackward(int loop) const;
  void Show(float eased, int loop, bool backward);
  // Shows the ease at t (0..1) unless the run is unshown.
  void ShowAt(float t, int loop, bool backward);
  void Die(bool silent);
  void RefreshCallbacks() { has_callbacks_ = on_start || on_update || on_step_complete || on_complete || on_kill; }

  bool killed_ = false, completed_ = false, started_ = false, paused_ = false, in_sequence_ = false;
  bool running_ = false, complete_requested_ = false, kill_requested_ = false;
  bool shown_ = true;  // false while an unshown Advance runs
  bool has_target_ = false;
  bool has_callbacks_ = false;  // any slot set; brought up to date whenever a slot is set or put back
  ShadeRole shade_role_ = ShadeRole::None;
  TweenShade* leading_shade_ = nullptr;  // owned by the manager
  Ref<Object> target_;
  TweenSink target_sink_;
  double clock_ = 0;    // top-level: seconds advanced, pauses excluded
  int steps_done_ = 0;  // loops ended so far (in this run of the owning sequence)
  static inline std::atomic<std::uint64_t> departures_{0};
  static inline std::atomic<std::uint64_t> shade_breaks_{0};

 public:
  // The callbacks, behind the state a pass reads for every tween. Set through SetCallback.
  CallbackSlot on_start, on_update, on_step_complete, on_complete, on_kill;
};

}  // namespace engine
