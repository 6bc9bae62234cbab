/*
 * Runs the layout controllers and then brings the rectangles under each root canvas up to date.
 * Controllers go from the deepest object upwards, so a parent can build on what its children have
 * settled; the sync goes from the canvas downwards. Controllers register themselves while enabled,
 * and the lists also drop entries whose objects are gone.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

template <class T>
void EraseDeadOr(std::vector<Ref<T>>& list, const T* item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

void LayoutController::OnEnable() {
  World& world = gameObject().world();
  world.EnsureService<UILayout>(world).Register(*this);
}

void LayoutController::OnDisable() {
  // Only looks the service up, so disabling never creates one.
  if (auto* layout = gameObject().world().GetService<UILayout>()) layout->Unregister(*this);
}

UILayout::UILayout(World& world) {
  world.AddPhaseHook(FramePhase::UILayout, [this] { Rebuild(); });
}

void UILayout::RebuildNow(World& world) { world.EnsureService<UILayout>(world).Rebuild(); }

void UILayout::Register(LayoutController& controller) {
  // Registering again moves the controller to the end, so after being enabled again it runs last
  // among equals.
  EraseDeadOr<LayoutController>(controllers_, &controller);
  controllers_.push_back(controller.SelfAs<LayoutController>());
}

void UILayout::Unregister(LayoutController& controller) { EraseDeadOr<LayoutController>(controllers_, &controller); }

void UILayout::RegisterCanvas(Canvas& canvas) {
  EraseDeadOr<Canvas>(canvases_, &canvas);
  canvases_.push_back(canvas.SelfAs<Canvas>());
}

void UILayout::UnregisterCanvas(Canvas& canvas) { EraseDeadOr<Canvas>(canvases_, &canvas); }

void UILayout::Rebuild() {
  struct Item {
    Ref<LayoutController> controller;
    int depth, priority;
    std::size_t order;
  };
  std::vector<Item> items;
  for (const auto& ref : controllers_)
    if (auto* c = ref.Get(); c && c->isActiveAndEnabled())
      items.push_back({ref, Depth(c->transform()), c->layoutPriority(), items.size()});
  // Depth 3 with priority 5 runs before depth 2 with priority 0. The registration order settles
  // ties, which std::sort alone would leave open.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  });
  for (const Item& item : items)
    if (auto* c = item.controller.Get(); c && c->isActiveAndEnabled())
      GuardedCall(TypeName(typeid(*c)) + ".ApplyLayout", [c] { c->ApplyLayout(); });

  // Copied after the controllers ran, so canvases they registered are included.
  const auto canvases = canvases_;
  for (const auto& ref : canvases)
    if (auto* canvas = ref.Get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
      canvas->SyncTransform();
      SyncTree(canvas->transform());
    }
}

void UILayout::SyncTree(const Transform& root) {
  for (const auto& child : root.children()) {
    // Skips the whole subtree of an inactive child. A child without a rectangle is still descended
    // into.
    if (child->IsDestroyed() || !child->activeSelf()) continue;
    // The parent is synced before its children.
    if (auto rect = child->GetComponent<RectTransform>()) rect->SyncSelf();
    SyncTree(child->transform());
  }
}

}  // namespace engine
