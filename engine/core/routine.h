#pragma once
// Routines: C++20 coroutines hosted on a component and resumed by the frame loop.
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};   // game time
//     co_await NextFrame{};            // step 6 of the next frame
//     co_await WaitForEndOfFrame{};    // step 9 of this frame
//     co_await WaitUntil{[&] { return ready; }};
//     co_await load_operation;         // a std::shared_ptr<AsyncOperation>
//     co_await Other();                // runs a nested routine to its end
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first co_await. It dies when its host is destroyed
// or the host's object is switched off. Write routines as member functions or free
// functions taking arguments by value; a lambda coroutine must outlive its routine.
//
// GCC 12 destroys a temporary lambda inside a co_await expression twice. When a condition
// captures owning values (a vector, a shared_ptr), name the wait first:
//   WaitUntil loaded{[handles] { return AllDone(handles); }};
//   co_await loaded;
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/async_operation.h"

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct SuspendIfWaiting {
    bool suspend;
    bool await_ready() const noexcept { return !suspend; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;  // owned by the scheduler, which owns this frame

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitForSeconds wait);
    std::suspend_always await_transform(WaitUntil wait);
    std::suspend_always await_transform(WaitWhile wait);
    std::suspend_always await_transform(std::shared_ptr<AsyncOperation> operation);
    SuspendIfWaiting await_transform(Routine nested);
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started routine; empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
