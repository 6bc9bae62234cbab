#pragma once
// The UI event system, a service of the world: in FramePhase::Input (step 1 of the frame)
// it turns this frame's pointer presses, moves and releases into UI callbacks.
//
// A press goes to the top-most raycast target under the pointer (see GraphicsInDrawOrder);
// graphics with raycastTarget false are passed through, inactive or disabled ones are not
// there at all, and a point outside a soft mask misses the masked children. From the object
// hit, each callback goes to the nearest object up the parents with a behaviour that takes
// it (UIBehaviour::pointerHandlers). A raycast target blocks what is below it even when
// nothing on it takes presses, so a press on a panel over a button reaches no button, and a
// button that is not interactable swallows its click.
//
// A click is a press and a release on the same handler. Moving the pointer dragThreshold
// pixels from the press starts a drag on the drag handler (a scroll view, say); when that is
// another object than the pressed one, the pressed one gets its pointer-up at once and no
// click follows.
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class GameObject;
class Graphic;
class World;
struct PointerEvent;

class UIEventSystem {
 public:
  explicit UIEventSystem(World& world);
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

  static UIEventSystem& Of(World& world) { return world.EnsureService<UIEventSystem>(world); }

  bool enabled = true;
  float dragThreshold = 10;  // pixels

  // Top-most first.
  std::vector<Ref<Graphic>> RaycastAll(Vector2 screen) const;
  // The object of the top-most raycast target under the point; empty when none.
  Ref<GameObject> RaycastTop(Vector2 screen) const;
  bool IsPointerOverUI(Vector2 screen) const { return static_cast<bool>(RaycastTop(screen)); }
  // The press a pointer holds now, if any.
  const PointerEventData* PressOf(int pointer_id) const;

  // Handles this frame's pointer events; the Input phase hook calls it.
  void Process();

 private:
  void Press(const PointerEvent& event);
  void Move(const PointerEvent& event);
  void Release(const PointerEvent& event);

  World& world_;
  std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
