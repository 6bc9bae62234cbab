/*
 * Suspends coroutines by writing down what they wait for: a co_await goes through the
 * await_transform for its operand, which fills the RoutineState with the kind of wait and its
 * data. Nothing here resumes a parked routine. Each await_transform dereferences state, so it must
 * be set before the first resume; initial_suspend leaves the gap for that.
 */
#include "engine/core/routine.h"

#include "engine/core/callback_guard.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace engine {
namespace {
using Wait = RoutineState::Wait;

std::suspend_always Park(RoutineState* state, Wait wait, std::uint64_t ready_frame) {
  state->wait = wait;
  state->ready_frame = ready_frame;
  return {};
}
std::uint64_t NextFrameNumber(RoutineState* state) { return state->world->frameCount() + 1; }
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  // Null after Release or a move, so only a frame still held here is destroyed.
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to learn its type; both handlers swallow it, so the routine ends at final_suspend.
    throw;
  } catch (const std::exception& e) {
    LogCallbackException("routine", e.what());
  } catch (...) {
    LogCallbackException("routine", "unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  return Park(state, Wait::Frame, NextFrameNumber(state));
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  // The current frame, not the next: this wait can end in the frame that started it.
  return Park(state, Wait::EndOfFrame, state->world->frameCount());
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
  state->due_time = state->world->time() + wait.seconds;
  return Park(state, Wait::Seconds, NextFrameNumber(state));
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
  state->condition = std::move(wait.condition);
  return Park(state, Wait::Condition, NextFrameNumber(state));
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
  auto condition = std::move(wait.condition);
  // Stored negated, so WaitWhile shares Wait::Condition with WaitUntil.
  state->condition = [condition] { return !condition(); };
  return Park(state, Wait::Condition, NextFrameNumber(state));
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
  state->operation = std::move(operation);
  return Park(state, Wait::Async, NextFrameNumber(state));
}

Routine::SuspendIfWaiting Routine::promise_type::await_transform(Routine nested) {
  auto child = state->world->scheduler().StartNested(*state, std::move(nested));
  // A child already finished when StartNested returns leaves nothing to wait for, so the parent
  // goes on without suspending.
  if (!child || child->finished) return {false};
  state->wait = Wait::Nested;
  state->nested = std::move(child);
  return {true};
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished && !state->killed;
}

}  // namespace engine
