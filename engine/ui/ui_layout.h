#pragma once
// The UI layout pass, a service of the world that runs in FramePhase::UILayout: layout
// controllers apply, then every rectangle under an enabled root canvas is brought in step
// with its Transform (see RectTransform), so the renderer reads current world positions.
//
// Each root canvas keeps its tree as a flat list (switched-on objects, depth first), made
// again only when the canvas object's tree stamp moves (GameObject::treeStamp: objects
// added, removed, reordered, switched, components added or removed). Each pass walks the
// list once, handing every object its parent's layout rectangle, so no object looks up
// its components or its ancestors. Values written straight into rectangles and transforms
// are read afresh every pass: an object whose rectangle values, pose version and parent
// rectangle are all as its last sync left them is skipped, as a sync would change nothing.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class LayoutController;
class RectTransform;
class Transform;
class World;

class UILayout {
 public:
  explicit UILayout(World& world);
  UILayout(const UILayout&) = delete;
  UILayout& operator=(const UILayout&) = delete;

  // Runs the pass now, for code that needs sizes before the frame's pass.
  void Rebuild();
  static void RebuildNow(World& world);

  void Register(LayoutController& controller);
  void Unregister(LayoutController& controller);
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);

  // How many times a canvas's flat list has been made (for tests and benchmarks).
  std::uint64_t treeBuilds() const { return tree_builds_; }
  // How many objects passes have synced, skipped ones not counted (for tests and benchmarks).
  std::uint64_t nodeSyncs() const { return node_syncs_; }
  // Makes the next pass sync every object, as a first pass does (for tests: after a pass,
  // that one must change nothing).
  void ForgetSyncs();

 private:
  // The rectangle values a sync reads, as it left them.
  struct RectValues {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  static RectValues ValuesOf(const RectTransform& rect);
  struct Node {
    Ref<Transform> transform;
    Ref<RectTransform> rect;  // empty for a plain grouping object
    bool hasRect;
    int parent;               // index in the list; -1 for children of the canvas
    // What the references point at: read directly while nothing was destroyed since the
    // list was last found whole.
    Transform* transform_at;
    RectTransform* rect_at;
    // After the last sync of this node: whether a sync with the same inputs would change
    // nothing, the transform's pose version, the rectangle values and the rectangle its
    // children lay out in.
    bool settled = false;
    std::uint32_t pose_version = 0;
    RectValues values{};
    Rect child_rect{};
  };
  struct CanvasTree {
    Ref<Canvas> canvas;
    std::uint64_t stamp = 0;  // the canvas object's tree stamp when nodes were made
    bool built = false;
    std::uint64_t whole_at = ~std::uint64_t{0};  // Object::DestroyCount when last found whole
    Rect canvas_rect;  // the canvas's rectangle at the last sync
    std::vector<Node> nodes;
  };

  void ApplyControllers();
  void MakeNodes(CanvasTree& tree);
  // False when an object of the list has gone since it was made.
  bool SyncNodes(CanvasTree& tree);

  std::vector<Ref<LayoutController>> controllers_;
  std::vector<CanvasTree> canvases_;
  std::vector<std::uint8_t> rect_moved_;  // per node of the list being synced: its child rectangle changed
  std::uint64_t tree_builds_ = 0;
  std::uint64_t node_syncs_ = 0;
};

}  // namespace engine
