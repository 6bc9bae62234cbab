/*
 * Builds clicks and drags out of single Input events, a press first and the release last, under
 * one pointer id. The object versions find the rectangle's centre on screen and hand it to
 * FeedClickAt; ClickNow alone also runs a frame.
 */
#include "engine/ui/pointer_feed.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void FeedClickAt(Vector2 screen, int pointer_id) {
  Input::FeedPointerDown(screen, pointer_id);
  Input::FeedPointerUp(screen, pointer_id);
}

bool FeedClickOn(const GameObject& object, int pointer_id) {
  if (object.IsDestroyed()) return false;
  auto rect = object.GetComponent<RectTransform>();
  if (!rect) return false;
  FeedClickAt(rect->ScreenCenter(), pointer_id);
  return true;
}

bool FeedClickOn(const Component& component, int pointer_id) {
  return !component.IsDestroyed() && FeedClickOn(component.gameObject(), pointer_id);
}

bool ClickNow(World& world, const GameObject& object, int pointer_id) {
  if (!FeedClickOn(object, pointer_id)) return false;
  world.Frame();
  return true;
}

void FeedDrag(Vector2 from, Vector2 to, int steps, int pointer_id) {
  // Zero or negative steps become one, so the division below never meets a zero. From x 0 to 100,
  // 4 steps feed 25, 50, 75 and 100.
  steps = std::max(1, steps);
  Input::FeedPointerDown(from, pointer_id);
  for (int i = 1; i <= steps; ++i)
    Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointer_id);
  Input::FeedPointerUp(to, pointer_id);
}

}  // namespace engine
