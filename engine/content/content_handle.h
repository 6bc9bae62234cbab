#pragma once
// A handle on one operation of the content catalogue: an asset load, a label lookup or
// an instantiation. Copies share one state. A default handle is invalid.
//
// Completion (success or failure) always arrives on the main thread, in step 2 of a
// frame later than the one that started the operation, never inside the starting call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {

class GameObject;

enum class ContentStatus { None, Succeeded, Failed };

// Where an entry of the catalogue is found: its key and its labels.
struct ResourceLocation {
  std::string key;
  std::vector<std::string> labels;
};

namespace content_detail {
struct HandleState;
}

class ContentHandle {
 public:
  ContentHandle() = default;
  explicit ContentHandle(std::shared_ptr<content_detail::HandleState> state) : state_(std::move(state)) {}

  // False for a default handle and once the handle has been released.
  bool IsValid() const;
  // Finished, with or without success.
  bool IsDone() const;
  ContentStatus Status() const;
  // The key of a load or instantiation, the label of a lookup.
  const std::string& key() const;
  // Why the operation failed; empty otherwise.
  const std::string& error() const;

  // The loaded asset (the template of an instantiation); null until success and after release.
  std::shared_ptr<Asset> Result() const;
  template <class T>
  std::shared_ptr<T> ResultAs() const {
    return std::dynamic_pointer_cast<T>(Result());
  }
  // A label lookup's result: the entries carrying the label, in registration order.
  const std::vector<ResourceLocation>& Locations() const;
  // An instantiation's new object; empty until success, after release and once destroyed.
  Ref<GameObject> Instance() const;

  // Runs on the main thread when the operation completes; added after completion, it runs
  // in step 2 of the next frame. Callbacks of a handle released first never run.
  void OnCompleted(std::function<void(const ContentHandle&)> callback) const;
  // For `co_await` in routines: completes with the handle, or fails when it fails or is
  // released before completing.
  std::shared_ptr<AsyncOperation> Operation() const;

  bool operator==(const ContentHandle& other) const { return state_ == other.state_; }
  const std::shared_ptr<content_detail::HandleState>& state() const { return state_; }

 private:
  std::shared_ptr<content_detail::HandleState> state_;
};

}  // namespace engine
