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
      if (!canvas->enabled()) return false;
      if (!nearest) nearest = canvas.Get();
    }
  if (!nearest) return false;
  order = nearest->effectiveSortingOrder();
  return true;
}

// Every graphic on an active object, in hierarchy order, as of one tree stamp. Enabled
// flags, canvases and sorting orders can change without a tree change: they are read
// each time.
struct GraphicsFound {
  std::uint64_t treeStamp = ~std::uint64_t{0};
  std::vector<Ref<Graphic>> graphics;
};

const std::vector<Ref<Graphic>>& GraphicsOnActiveObjects(World& world) {
  GraphicsFound& found = world.EnsureService<GraphicsFound>();
  if (found.treeStamp == GameObject::TreeStampNow()) return found.graphics;
  found.graphics.clear();
  world.ForEachObject(
      [&](GameObject& object) {
        for (auto& graphic : object.GetComponents<Graphic>()) found.graphics.push_back(std::move(graphic));
        return true;
      },
      false);
  found.treeStamp = GameObject::TreeStampNow();
  return found.graphics;
}
}  // namespace

std::vector<Ref<Graphic>> GraphicsInDrawOrder(World& world) {
  struct Entry {
    int sorting_order;
    std::size_t index;
    Ref<Graphic> graphic;
  };
  std::vector<Entry> entries;
  for (const auto& ref : GraphicsOnActiveObjects(world)) {
    const Graphic* graphic = ref.Get();
    int order = 0;
    if (graphic && graphic->isActiveAndEnabled() && SortingOrderOf(graphic->gameObject(), order))
      entries.push_back({order, entries.size(), ref});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sorting_order < b.sorting_order; });
  std::vector<Ref<Graphic>> graphics;
  graphics.reserve(entries.size());
  for (auto& entry : entries) graphics.push_back(std::move(entry.graphic));
  return graphics;
}

}  // namespace engine
