#pragma once
// The UI layout pass, a service of the world that runs in FramePhase::UILayout: layout
// controllers apply, then every rectangle under an enabled root canvas is brought in step
// with its Transform (see RectTransform), so the renderer reads current world positions.
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Canvas;
class LayoutController;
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

 private:
  void SyncTree(const Transform& root);

  std::vector<Ref<LayoutController>> controllers_;
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
