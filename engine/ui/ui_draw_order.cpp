/*
 * Collects the graphics that can be drawn and sorts them by the sorting order of their nearest
 * canvas. The order in which the world is walked decides between equals.
 */
#include "engine/ui/ui_draw_order.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
// The sorting order the object draws with, or false when no enabled canvas holds it.
bool SortingOrderOf(const GameObject& object, int& order) {
  const Canvas* nearest = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& canvas : t->gameObject().GetComponents<Canvas>()) {
      // One disabled canvas anywhere above hides the object, so the walk goes on to the root even
      // after the nearest canvas is found.
      if (!canvas->enabled()) return false;
      if (!nearest) nearest = canvas.Get();
    }
  if (!nearest) return false;
  order = nearest->effectiveSortingOrder();
  return true;
}
}  // namespace

std::vector<Ref<Graphic>> GraphicsInDrawOrder(const World& world) {
  struct Entry {
    int sorting_order;
    std::size_t index;
    Ref<Graphic> graphic;
  };
  std::vector<Entry> entries;
  world.ForEachObject(
      [&](GameObject& object) {
        for (const auto& graphic : object.GetComponents<Graphic>()) {
          int order = 0;
          if (graphic->isActiveAndEnabled() && SortingOrderOf(object, order))
            entries.push_back({order, entries.size(), graphic});
        }
        return true;
      },
      false);
  // The sort has to be stable to keep hierarchy order inside one sorting order: A(1), B(0), C(1)
  // becomes B, A, C.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sorting_order < b.sorting_order; });
  std::vector<Ref<Graphic>> graphics;
  graphics.reserve(entries.size());
  for (auto& entry : entries) graphics.push_back(std::move(entry.graphic));
  return graphics;
}

}  // namespace engine
