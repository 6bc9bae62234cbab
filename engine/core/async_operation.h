#pragma once
// An operation that finishes in a later frame: scene loads, content loads, downloads.
// Completion callbacks run on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  bool succeeded() const { return succeeded_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  const std::string& error() const { return error_; }

  // Runs callback when the operation completes, at once when it already has.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // Called by the producer, on the main thread.
  void SetProgress(float progress) { progress_ = progress; }
  void Complete();
  void Fail(std::string error);

 private:
  void Finish();
  bool done_ = false;
  bool succeeded_ = false;
  float progress_ = 0;
  std::string error_;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

}  // namespace engine
