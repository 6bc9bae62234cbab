/*
 * Runs the layout controllers, then brings the transforms under each root canvas in step with
 * their rectangles, redoing only what changed. Controllers enter and leave the list through
 * OnEnable and OnDisable, canvases through RegisterCanvas and UnregisterCanvas. Rebuild, called by
 * the phase hook or RebuildNow, applies the controllers first, since they may change sizes or
 * objects, then has MakeNodes flatten a changed tree and SyncNodes walk it. Parents precede their
 * children in that list, so one forward walk can hand the rectangles down.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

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

// The same bits: the same sums follow from them.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  // Unlike ==, this tells 0 from -0, at worst one needless sync, and finds a NaN equal to itself,
  // so SyncNodes tests Finite as well.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// No NaN among the floats of a value (one makes every sync write again).
template <class T>
bool Finite(const T& value) {
  static_assert(sizeof(T) % sizeof(float) == 0 && std::is_trivially_copyable_v<T>);
  float f[sizeof(T) / sizeof(float)];
  std::memcpy(f, &value, sizeof(T));
  for (const float x : f)
    if (std::isnan(x)) return false;
  return true;
}

// Drops expired references along with the given item, so the list sheds them whenever a controller
// registers or unregisters.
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
  // Removing first keeps a controller in the list once; registering again moves it to the end,
  // which decides ties in ApplyControllers.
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
    // A nested canvas gets no pass of its own: its object is a node in the root's list.
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    canvas->SyncTransform();
    // Read after the controllers have run, so objects they added or switched are picked up in this
    // same pass.
    const std::uint64_t stamp = canvas->gameObject().treeStamp();
    if (!tree.built || tree.stamp != stamp) MakeNodes(tree);
    if (!SyncNodes(tree)) {  // something went without a stamp: make the list again
      MakeNodes(tree);
      SyncNodes(tree);
    }
  }
}

void UILayout::ForgetSyncs() {
  for (CanvasTree& tree : canvases_)
    for (Node& node : tree.nodes) node.settled = false;
}

void UILayout::ApplyControllers() {
  struct Item {
    Ref<LayoutController> controller;
    int depth, priority;
    std::size_t order;
  };
  // A copy of the list, because ApplyLayout may enable or disable controllers and so change
  // controllers_ during the loop.
  std::vector<Item> items;
  for (const auto& ref : controllers_)
    if (auto* c = ref.Get(); c && c->isActiveAndEnabled())
      items.push_back({ref, Depth(c->transform()), c->layoutPriority(), items.size()});
  // Deepest first, so a parent's controller runs after those below it: depth 3 with priority 5
  // goes before depth 2 with priority 0. Within a depth the lower priority runs first, then the
  // earlier registered.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  });
  // Checked again: an earlier ApplyLayout may have destroyed or disabled this one.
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
  // Appends depth first, linking by index because push_back can move the nodes. Children A and C,
  // with B under A, give A 0 (parent -1), B 1 (parent 0), C 2 (parent -1).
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

// A rectangle value missing from this set could change without SyncNodes noticing, leaving the
// object skipped.
UILayout::RectValues UILayout::ValuesOf(const RectTransform& rect) {
  return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

bool UILayout::SyncNodes(CanvasTree& tree) {
  const Canvas* canvas = tree.canvas.Get();
  if (!canvas) return true;
  const Rect canvas_rect = canvas->localRect();
  const bool canvas_moved = !SameBits(canvas_rect, tree.canvas_rect) || !Finite(canvas_rect);
  // Entries left from another canvas do no harm: each is written before a child reads it.
  rect_moved_.resize(tree.nodes.size());
  // Syncing destroys nothing: a list found whole stays so while the count holds.
  const std::uint64_t destroys = Object::DestroyCount();
  const bool whole = tree.whole_at == destroys;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    Node& node = tree.nodes[i];
    const bool parent_moved = node.parent < 0 ? canvas_moved : rect_moved_[static_cast<std::size_t>(node.parent)] != 0;
    const RectTransform* rect = nullptr;
    // hasRect tells a destroyed rectangle from an object that had none when the list was made.
    if (node.hasRect) {
      rect = whole ? node.rect_at : node.rect.Get();
      if (!rect) return false;
    }
    const Transform* t = whole ? node.transform_at : node.transform.Get();
    if (!t) return false;
    // Settled, with its inputs as the last sync left them: syncing again would write nothing
    // and give the same rectangle. A query's own sync in between may have moved what the
    // object takes as last written.
    if (node.settled && !parent_moved && t->poseVersion() == node.pose_version &&
        (!rect || (SameBits(ValuesOf(*rect), node.values) &&
                   SameBits(rect->last_anchored_, node.values.anchoredPosition)))) {
      rect_moved_[i] = 0;
      continue;
    }
    ++node_syncs_;
    const Rect& parent = node.parent < 0 ? canvas_rect : tree.nodes[static_cast<std::size_t>(node.parent)].child_rect;
    Rect child_rect;
    if (rect) {
      rect->SyncWithin(parent);
      child_rect = rect->RectWithin(parent);
      // Values and pose version are stored after the sync, so its own writes don't look like a
      // change next pass.
      node.values = ValuesOf(*rect);
    } else {
      const Vector3 local = t->localPosition();
      // The parent's rectangle seen from this object's origin: x -50 with a local x of 10 becomes
      // -60.
      child_rect = Rect(parent.x - local.x, parent.y - local.y, parent.width, parent.height);
    }
    // A NaN in the values, the place or the rectangle makes the next sync write again.
    const Vector3 local = t->localPosition();
    const bool settled = Finite(node.values) && Finite(child_rect) && Finite(Vector2(local.x, local.y));
    // A node that was unsettled reports a move even with equal bits, so its children are synced
    // too.
    rect_moved_[i] = !node.settled || !settled || !SameBits(child_rect, node.child_rect);
    node.settled = settled;
    node.child_rect = child_rect;
    node.pose_version = t->poseVersion();
  }
  tree.canvas_rect = canvas_rect;
  tree.whole_at = destroys;
  return true;
}

}  // namespace engine
