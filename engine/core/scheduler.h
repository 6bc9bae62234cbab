#pragma once
// Timed calls by method name, delayed destroys and routines. The world drives it from
// step 6 (timed calls, then routines) and step 9 (end-of-frame routines) of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Object;
class World;

struct RoutineState {
  enum class Wait { None, Frame, Seconds, EndOfFrame, Condition, Async, Nested };

  Ref<Component> host;
  Routine::Handle handle;
  Wait wait = Wait::None;
  std::uint64_t ready_frame = 0;  // not resumed before this frame
  double due_time = 0;            // game time, seconds
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<RoutineState> nested;  // the routine this one awaits
  std::weak_ptr<RoutineState> awaiting_parent;
  bool running = false;
  bool finished = false;
  bool killed = false;
  World* world = nullptr;
};

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();

  // --- Timed calls
  void Invoke(Component& target, std::string method, double delay, double repeat);
  void CancelInvoke(const Component& target);
  void CancelInvoke(const Component& target, std::string_view method);
  bool IsInvoking(const Component& target) const;
  bool IsInvoking(const Component& target, std::string_view method) const;
  void DestroyLater(std::shared_ptr<Object> object, double delay);

  // --- Routines
  RoutineHandle Start(Component& host, Routine routine);
  std::shared_ptr<RoutineState> StartNested(RoutineState& parent, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component& host);
  std::size_t RoutineCount() const { return routines_.size(); }

  // --- Frame steps
  void RunTimedCalls();
  void ResumeRoutines();
  void ResumeEndOfFrameRoutines();
  void Clear();

 private:
  struct TimedCall {
    Ref<Component> target;
    const Component* target_key;
    std::string method;
    double due;
    double repeat;  // seconds; 0 for a single call
    bool cancelled = false;
  };
  struct DelayedDestroy {
    std::weak_ptr<Object> object;
    double due;
  };

  void Resume(const std::shared_ptr<RoutineState>& state);
  void Kill(const std::shared_ptr<RoutineState>& state);
  void Finish(const std::shared_ptr<RoutineState>& state);
  bool HostAlive(const RoutineState& state) const;
  void Compact();

  World& world_;
  std::vector<TimedCall> calls_;
  std::vector<DelayedDestroy> destroys_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
