/*
 * Keeps handlers under ids and, when the object is destroyed, calls them in the order they were
 * added.
 */
#include "game/spawners/notify_on_destroy.h"

#include <algorithm>

int NotifyOnDestroy::AddDestroyedHandler(Handler handler) {
  // Ids count up from 1 and are not given out again after a removal.
  const int id = next_id_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void NotifyOnDestroy::RemoveDestroyedHandler(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void NotifyOnDestroy::OnDestroy() {
  // A handler may remove handlers: walk a copy.
  const auto handlers = handlers_;
  // Because the copy is walked, a handler removed by an earlier one is still called in this round,
  // and one added meanwhile is not.
  for (const auto& [id, handler] : handlers)
    if (handler) handler(content_reference_, *this);
}
