#pragma once
// A list of listeners that a UI control calls (a click, a value change). Each listener runs
// inside the callback barrier: one that throws is logged and the others still run.
// Listeners added or removed while the event runs take effect from its next call.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/callback_guard.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  explicit UIEvent(std::string where = "UI event") : where_(std::move(where)) {}

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(next_id_, std::move(listener));
    return next_id_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot)
      if (listener) GuardedCall(where_, [&] { listener(args...); });
  }

 private:
  std::string where_;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_id_ = 1;
};

}  // namespace engine
