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
  if (auto* layout = gameObject().world().GetService<UILayout>()) layout->Unregister(*this);
}

UILayout::UILayout(World& world) {
  world.AddPhaseHook(FramePhase::UILayout, [this] { Rebuild(); });
}

void UILayout::RebuildNow(World& world) { world.EnsureService<UILayout>(world).Rebuild(); }

void UILayout::Register(LayoutController& controller) {
  EraseDeadOr<LayoutController>(controllers_, &controller);
  controllers_.push_back(controller.SelfAs<LayoutController>());
}

void UILayout::Unregister(LayoutController& controller) { EraseDeadOr<LayoutController>(controllers_, &controller); }

void UILayout::RegisterCanvas(Canvas& canvas) {
  UnregisterCanvas(canvas);
  CanvasTree tree;
  tree.canvas = canvas.SelfAs<Canvas>();
  canvases_.push_back(std::move(tree));
}

void UILayout::UnregisterCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const CanvasTree& tree) { return !tree.canvas || tree.canvas.Get() == &canvas; });
}

void UILayout::Rebuild() {
  ApplyControllers();
  // Syncing only moves transforms: no callback runs, so the list cannot change meanwhile.
  for (CanvasTree& tree : canvases_) {
    Canvas* canvas = tree.canvas.Get();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    canvas->SyncTransform();
    const std::uint64_t stamp = canvas->gameObject().treeStamp();
    if (!tree.built || tree.stamp != stamp) MakeNodes(tree);
    if (!SyncNodes(tree)) {  // something went without a stamp: make the list again
      MakeNodes(tree);
      SyncNodes(tree);
    }
  }
}

void UILayout::ApplyControllers() {
  struct Item {
    Ref<LayoutController> controller;
    int depth, priority;
    std::size_t order;
  };
  std::vector<Item> items;
  for (const auto& ref : controllers_)
    if (auto* c = ref.Get(); c && c->isActiveAndEnabled())
      items.push_back({ref, Depth(c->transform()), c->layoutPriority(), items.size()});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  });
  for (const Item& item : items)
    if (auto* c = item.controller.Get(); c && c->isActiveAndEnabled())
      GuardedCallNamed([c] { return TypeName(typeid(*c)) + ".ApplyLayout"; }, [c] { c->ApplyLayout(); });
}

void UILayout::MakeNodes(CanvasTree& tree) {
  ++tree_builds_;
  tree.nodes.clear();
  tree.built = true;
  tree.whole_at = ~std::uint64_t{0};
  Canvas* canvas = tree.canvas.Get();
  if (!canvas) return;
  tree.stamp = canvas->gameObject().treeStamp();
  const auto add = [&](const auto& self, const Transform& parent, int parent_index) -> void {
    for (const auto& child : parent.children()) {
      if (child->IsDestroyed() || !child->activeSelf()) continue;
      Transform& t = child->transform();
      const int index = static_cast<int>(tree.nodes.size());
      Ref<RectTransform> rect = child->GetComponent<RectTransform>();
      const bool has_rect = static_cast<bool>(rect);
      RectTransform* rect_at = rect.Get();
      tree.nodes.push_back({Ref<Transform>(std::static_pointer_cast<Transform>(t.shared_from_this())), std::move(rect),
                            has_rect, parent_index, &t, rect_at});
      self(self, t, index);
    }
  };
  add(add, canvas->transform(), -1);
}

bool UILayout::SyncNodes(CanvasTree& tree) {
  const Canvas* canvas = tree.canvas.Get();
  if (!canvas) return true;
  const Rect canvas_rect = canvas->localRect();
  child_rects_.resize(tree.nodes.size());
  // Syncing destroys nothing: a list found whole stays so while the count holds.
  const std::uint64_t destroys = Object::DestroyCount();
  const bool whole = tree.whole_at == destroys;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const Node& node = tree.nodes[i];
    const Rect& parent = node.parent < 0 ? canvas_rect : child_rects_[static_cast<std::size_t>(node.parent)];
    if (node.hasRect) {
      const RectTransform* rect = whole ? node.rect_at : node.rect.Get();
      if (!rect) return false;
      rect->SyncWithin(parent);
      child_rects_[i] = rect->RectWithin(parent);
    } else {
      const Transform* t = whole ? node.transform_at : node.transform.Get();
      if (!t) return false;
      const Vector3 local = t->localPosition();
      child_rects_[i] = Rect(parent.x - local.x, parent.y - local.y, parent.width, parent.height);
    }
  }
  tree.whole_at = destroys;
  return true;
}

}  // namespace engine
