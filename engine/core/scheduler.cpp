/*
 * Holds three lists checked against the world's clock: timed method calls, delayed destroys and
 * routines. RunTimedCalls fires what is due, while ResumeRoutines and ResumeEndOfFrameRoutines
 * pass routines whose wait is over to Resume, which runs them to their next suspension and gives
 * ended ones to Finish. A nested routine has its own list entry and wakes its parent through
 * Finish. Callbacks may add or cancel entries during a pass, so passes walk by index up to a count
 * taken at the start, and flagged entries are erased only after the loop.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  // Destroying a coroutine frame runs the destructors of its locals; with the list moved out
  // first, any that reach back here find it empty.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& state : routines) {
    state->killed = true;
    if (state->handle) {
      state->handle.destroy();
      state->handle = {};
    }
    state->finished = true;
  }
  calls_.clear();
  destroys_.clear();
}

// --- Timed calls

void Scheduler::Invoke(Component& target, std::string method, double delay, double repeat) {
  // A negative delay counts as 0, and a repeat of 0 or less means a single call. At time 10, delay
  // 2 and repeat 3 make the call due at 12, then 15, then 18.
  calls_.push_back({target.SelfAs<Component>(), &target, std::move(method), world_.time() + std::max(0.0, delay),
                    std::max(0.0, repeat)});
}

void Scheduler::CancelInvoke(const Component& target) {
  // Only flagged, since RunTimedCalls may be walking the list by index right now.
  for (auto& call : calls_)
    if (call.target_key == &target) call.cancelled = true;
}

void Scheduler::CancelInvoke(const Component& target, std::string_view method) {
  for (auto& call : calls_)
    if (call.target_key == &target && call.method == method) call.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& target) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const TimedCall& c) { return !c.cancelled && c.target_key == &target && c.target; });
}

bool Scheduler::IsInvoking(const Component& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const TimedCall& c) {
    return !c.cancelled && c.target_key == &target && c.method == method && c.target;
  });
}

void Scheduler::DestroyLater(std::shared_ptr<Object> object, double delay) {
  destroys_.push_back({object, world_.time() + std::max(0.0, delay)});
}

void Scheduler::RunTimedCalls() {
  const double now = world_.time();
  // Calls added by a method during this pass lie past the count and wait for the next one, even
  // with zero delay.
  const std::size_t count = calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || calls_[i].due > now) continue;
    Component* target = calls_[i].target.Get();
    if (!target) {
      calls_[i].cancelled = true;
      continue;
    }
    // Copied because the method may add calls, which can reallocate the list under a reference.
    const std::string method = calls_[i].method;
    // Settled before the method runs, so a CancelInvoke made inside it sticks. The step counts
    // from the due time, not from now, so repeats do not drift: due 12, repeat 3, now 20 runs once
    // and leaves 15, still overdue for the next pass.
    if (calls_[i].repeat > 0)
      calls_[i].due += calls_[i].repeat;
    else
      calls_[i].cancelled = true;
    if (!target->HasMethod(method)) {
      Log::Error("Trying to Invoke method: " + TypeName(typeid(*target)) + "." + method + " couldn't be called.");
      continue;
    }
    target->CallMethod(method);  // may add or cancel calls; indices stay valid
  }
  std::erase_if(calls_, [](const TimedCall& c) { return c.cancelled; });

  const std::size_t destroy_count = destroys_.size();
  for (std::size_t i = 0; i < destroy_count; ++i) {
    if (destroys_[i].due > now) continue;
    if (auto object = destroys_[i].object.lock(); object && !object->IsDestroyed()) {
      if (auto* game_object = dynamic_cast<GameObject*>(object.get()))
        world_.Destroy(*game_object);
      else if (auto* component = dynamic_cast<Component*>(object.get()))
        world_.Destroy(*component);
    }
    // An empty reference marks the entry as handled for the erase below, which also drops entries
    // whose object was freed before its time came.
    destroys_[i].object.reset();
  }
  std::erase_if(destroys_, [](const DelayedDestroy& d) { return d.object.expired(); });
}

// --- Routines

RoutineHandle Scheduler::Start(Component& host, Routine routine) {
  // From here the frame belongs to the state, and Finish or Clear destroys it.
  auto handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_shared<RoutineState>();
  state->host = host.SelfAs<Component>();
  state->handle = handle;
  state->world = &world_;
  handle.promise().state = state.get();
  routines_.push_back(state);
  // Checked once the state owns the frame, so that Kill can free it; the finished entry stays
  // listed until Compact.
  if (!HostAlive(*state)) {
    Log::Warning("Routine not started: its host " + TypeName(typeid(host)) + " is switched off or destroyed");
    Kill(state);
    return {};
  }
  Resume(state);
  return RoutineHandle(state);
}

std::shared_ptr<RoutineState> Scheduler::StartNested(RoutineState& parent, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->host = parent.host;
  state->handle = handle;
  state->world = &world_;
  handle.promise().state = state.get();
  // The list is searched because only a plain reference to the parent came in, and the link needs
  // its shared owner.
  for (auto& existing : routines_)
    if (existing.get() == &parent) state->awaiting_parent = existing;
  routines_.push_back(state);
  // The parent is running now; it resumes on its own when the child ends synchronously.
  auto parent_link = state->awaiting_parent;
  // While the link is empty, a child that ends during this first run cannot make Finish wake the
  // parent, which is still running. The link returns only if the child is left suspended.
  state->awaiting_parent.reset();
  Resume(state);
  if (!state->finished) state->awaiting_parent = parent_link;
  return state;
}

void Scheduler::Stop(const RoutineHandle& handle) {
  if (auto state = handle.state().lock()) Kill(state);
}

void Scheduler::StopAll(const Component& host) {
  // The size is read again each turn, as Kill can resume a waiting parent that starts more
  // routines.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    auto state = routines_[i];
    // Goes through the weak pointer because Get() returns null for a host already marked
    // destroyed, and its routines must still match.
    if (!state->finished && state->host.Weak().lock().get() == &host) Kill(state);
  }
}

bool Scheduler::HostAlive(const RoutineState& state) const {
  // The host's own enabled flag is not consulted: switching off just the component leaves its
  // routines running.
  Component* host = state.host.Get();
  return host && host->gameObject().activeInHierarchy() && !host->gameObject().IsDestroyed();
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->finished || state->killed || !state->handle || state->running) return;
  // The old wait is cleared before resuming; doing it afterwards would wipe a wait set during the
  // run.
  state->wait = RoutineState::Wait::None;
  state->condition = nullptr;
  state->operation.reset();
  state->running = true;
  state->handle.resume();  // exceptions end in unhandled_exception
  state->running = false;
  // A routine killed during its own run is finished here, once its frame is no longer executing
  // and can be destroyed.
  if (state->handle.done() || state->killed) Finish(state);
}

void Scheduler::Kill(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  // Set before the nested routine is killed, because finishing that one tries to resume this one,
  // and Resume turns away killed states.
  state->killed = true;
  if (auto nested = state->nested) Kill(nested);
  if (!state->running) Finish(state);
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  state->finished = true;
  if (state->handle) {
    // The handle is emptied before the destroy, so code run by the frame's destructors cannot
    // reach the dying frame through this state.
    auto handle = std::exchange(state->handle, {});
    handle.destroy();
  }
  // Runs for a child that was stopped as well as one that ended, so stopping a nested routine lets
  // its waiting parent go on.
  if (auto parent = state->awaiting_parent.lock()) {
    state->awaiting_parent.reset();
    if (parent->wait == RoutineState::Wait::Nested && parent->nested == state) {
      parent->nested.reset();
      if (HostAlive(*parent))
        Resume(parent);
      else
        Kill(parent);
    }
  }
}

void Scheduler::ResumeRoutines() {
  using Wait = RoutineState::Wait;
  const std::uint64_t frame = world_.frameCount();
  const double now = world_.time();
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Looked at through the list, which only grows until Compact; owned (copied) only to run code.
    RoutineState& look = *routines_[i];
    if (look.finished || look.running) continue;
    if (!HostAlive(look)) {
      Kill(std::shared_ptr<RoutineState>(routines_[i]));
      continue;
    }
    // A routine with ready_frame 8 is passed over in frame 7, whatever its wait says.
    if (look.ready_frame > frame) continue;
    bool ready = false;
    switch (look.wait) {
      case Wait::Frame: ready = true; break;
      case Wait::Seconds: ready = now >= look.due_time; break;
      case Wait::Condition: {
        // The copy keeps the state alive while the condition runs, as that code may stop this
        // routine or start others. An empty condition is never ready.
        const auto state = routines_[i];
        GuardedCall("routine condition", [&] { ready = state->condition && state->condition(); });
        if (ready) Resume(state);
        continue;
      }
      case Wait::Async: ready = !look.operation || look.operation->isDone(); break;
      // Not woken here: end-of-frame waits have their own pass, and nested waits end through
      // Finish.
      case Wait::None:
      case Wait::EndOfFrame:
      case Wait::Nested: break;
    }
    if (ready) Resume(std::shared_ptr<RoutineState>(routines_[i]));
  }
  Compact();
}

void Scheduler::ResumeEndOfFrameRoutines() {
  const std::uint64_t frame = world_.frameCount();
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const RoutineState& look = *routines_[i];
    if (look.finished || look.wait != RoutineState::Wait::EndOfFrame || look.ready_frame > frame) continue;
    const auto state = routines_[i];  // owned while its code runs
    if (!HostAlive(*state)) {
      Kill(state);
      continue;
    }
    Resume(state);
  }
  Compact();
}

// Erasing shifts indices, so this runs only after a pass has left its loop.
void Scheduler::Compact() {
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

}  // namespace engine
