#pragma once
// Added by a spawner to every object it makes: tells the spawner when the object is destroyed.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "game/spawners/content_reference.h"

class NotifyOnDestroy : public engine::Component {
 public:
  // Arguments: the content reference the object was spawned from, and this notifier.
  using Handler = std::function<void(const ContentRef&, NotifyOnDestroy&)>;

  // --- The Destroyed event, raised once when the object is destroyed
  // Returns an id for RemoveDestroyedHandler.
  int AddDestroyedHandler(Handler handler);
  void RemoveDestroyedHandler(int id);
  bool HasDestroyedHandlers() const { return !handlers_.empty(); }

  // --- The reference the object was spawned from; its spawner sets it as the last set-up step
  const ContentRef& ContentReference() const { return content_reference_; }
  void SetContentReference(ContentRef reference) { content_reference_ = std::move(reference); }

 protected:
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_id_ = 1;
  ContentRef content_reference_;
};
