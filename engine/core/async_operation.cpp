/*
 * Ends an operation once, as success or failure, and hands itself to its callbacks, each under
 * GuardedCall so that a throwing one does not stop the rest.
 */
#include "engine/core/async_operation.h"

#include "engine/core/callback_guard.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (done_) {
    GuardedCall("async completion", [&] { callback(*this); });
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  succeeded_ = true;
  Finish();
}

void AsyncOperation::Fail(std::string error) {
  if (done_) return;
  error_ = std::move(error);
  succeeded_ = false;
  Finish();
}

void AsyncOperation::Finish() {
  done_ = true;
  auto self = shared_from_this();  // a callback may drop the last owner
  // done_ is already set, so a callback that calls OnCompleted has its new one run at once instead
  // of growing this list.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) GuardedCall("async completion", [&] { callback(*this); });
}

}  // namespace engine
