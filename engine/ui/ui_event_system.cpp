/*
 * Turns pointer events into callbacks, keeping one record for each pointer from its press to its
 * release. Press finds the handlers and stores them, Move updates the record and may start a drag,
 * and Release ends both. Moves and releases of a pointer without a record are ignored. Handlers
 * are held as references and looked up again at each send, so one that has gone is skipped.
 */
#include "engine/ui/ui_event_system.h"

#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {
namespace {
// The handler is a bit tested against the behaviour's mask.
bool Takes(const UIBehaviour& behaviour, unsigned handler) {
  return (behaviour.pointerHandlers() & handler) != 0 && behaviour.isActiveAndEnabled();
}

// The nearest object from this one up the parents with a behaviour that takes the callback.
Ref<GameObject> HandlerFor(GameObject* object, unsigned handler) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    for (const auto& behaviour : t->gameObject().GetComponents<UIBehaviour>())
      if (Takes(*behaviour, handler)) return t->gameObject().SelfRef();
  return {};
}

// Calls the callback on every behaviour of the object that takes it.
template <class F>
void Send(const Ref<GameObject>& target, unsigned handler, const char* what, F&& call) {
  // Only this object is asked, with no climb to its parents, so the target must come from
  // HandlerFor or be known to take the callback.
  GameObject* object = target.Get();
  if (!object) return;
  for (const auto& behaviour : object->GetComponents<UIBehaviour>()) {
    if (!Takes(*behaviour, handler)) continue;
    GuardedCall(TypeName(typeid(*behaviour)) + "." + what, [&] { call(*behaviour); });
  }
}
}  // namespace

UIEventSystem::UIEventSystem(World& world) : world_(world) {
  // The hook captures this, so the system must stay at its address while the hook can run.
  world.AddPhaseHook(FramePhase::Input, [this] { Process(); });
}

std::vector<Ref<Graphic>> UIEventSystem::RaycastAll(Vector2 screen) const {
  std::vector<Ref<Graphic>> hits;
  const auto graphics = GraphicsInDrawOrder(world_);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if (Graphic* g = it->Get(); g && g->raycastTarget && g->Raycast(screen)) hits.push_back(*it);
  return hits;
}

Ref<GameObject> UIEventSystem::RaycastTop(Vector2 screen) const {
  const auto graphics = GraphicsInDrawOrder(world_);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if (Graphic* g = it->Get(); g && g->raycastTarget && g->Raycast(screen)) return g->gameObject().SelfRef();
  return {};
}

const PointerEventData* UIEventSystem::PressOf(int pointer_id) const {
  auto it = pointers_.find(pointer_id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void UIEventSystem::Process() {
  if (!enabled) {
    // Presses held now are dropped without a pointer-up or drag end. After enabling again, a
    // pointer needs a new press.
    pointers_.clear();
    return;
  }
  // Callbacks run inside the loop, so it walks its own copy of the events.
  const auto events = Input::pointerEvents();
  for (const PointerEvent& event : events) {
    switch (event.kind) {
      case PointerEvent::Kind::Down: Press(event); break;
      case PointerEvent::Kind::Move: Move(event); break;
      case PointerEvent::Kind::Up: Release(event); break;
    }
  }
}

void UIEventSystem::Press(const PointerEvent& event) {
  PointerEventData& p = pointers_[event.pointerId] = PointerEventData{};
  p.pointerId = event.pointerId;
  p.position = p.pressPosition = event.position;
  p.pointerEnter = RaycastTop(event.position);
  // A press on nothing keeps its record, so PressOf still finds it, but with no handlers its moves
  // and release send nothing.
  if (!p.pointerEnter) return;
  GameObject* hit = p.pointerEnter.Get();
  const auto down = HandlerFor(hit, kPointerDown);
  // An object that takes only clicks still counts as pressed, so that the release can be matched
  // with it.
  p.pointerPress = down ? down : HandlerFor(hit, kPointerClick);
  p.eligibleForClick = true;
  p.pointerDrag = HandlerFor(hit, kDrag);
  Send(down, kPointerDown, "OnPointerDown", [&](UIBehaviour& b) { b.OnPointerDown(p); });
  Send(p.pointerDrag, kInitializePotentialDrag, "OnInitializePotentialDrag",
       [&](UIBehaviour& b) { b.OnInitializePotentialDrag(p); });
}

void UIEventSystem::Move(const PointerEvent& event) {
  auto it = pointers_.find(event.pointerId);
  if (it == pointers_.end()) return;
  PointerEventData& p = it->second;
  p.delta = event.position - p.position;
  p.position = event.position;
  if (!p.pointerDrag) return;
  // The distance is measured straight from the press point, not along the path: with a threshold
  // of 10, a move by (6, 8) starts the drag. The same move then also sends the first OnDrag.
  if (!p.dragging && (p.position - p.pressPosition).Magnitude() >= dragThreshold) {
    Send(p.pointerDrag, kBeginDrag, "OnBeginDrag", [&](UIBehaviour& b) { b.OnBeginDrag(p); });
    p.dragging = true;
    if (p.pointerPress && !(p.pointerPress == p.pointerDrag)) {
      Send(p.pointerPress, kPointerUp, "OnPointerUp", [&](UIBehaviour& b) { b.OnPointerUp(p); });
      p.eligibleForClick = false;
      // Cleared so that the release sends no second pointer-up.
      p.pointerPress.Reset();
    }
  }
  if (p.dragging) Send(p.pointerDrag, kDrag, "OnDrag", [&](UIBehaviour& b) { b.OnDrag(p); });
}

void UIEventSystem::Release(const PointerEvent& event) {
  auto it = pointers_.find(event.pointerId);
  if (it == pointers_.end()) return;
  // A release can arrive at a new position without a move before it. Handling that as a move first
  // lets it still start or continue a drag.
  if (event.position != it->second.position) Move({PointerEvent::Kind::Move, event.pointerId, event.position});
  PointerEventData p = std::move(it->second);
  // The record is gone before the callbacks run, so PressOf reports no press inside them; they get
  // the local copy.
  pointers_.erase(it);
  p.delta = {};
  Send(p.pointerPress, kPointerUp, "OnPointerUp", [&](UIBehaviour& b) { b.OnPointerUp(p); });
  const auto hit = RaycastTop(event.position);
  const auto click = HandlerFor(hit.Get(), kPointerClick);
  // Handlers are compared, not the graphics hit: pressing a button's label and releasing on its
  // background still clicks the button.
  if (p.eligibleForClick && p.pointerPress && click && click == p.pointerPress)
    Send(click, kPointerClick, "OnPointerClick", [&](UIBehaviour& b) { b.OnPointerClick(p); });
  if (p.dragging) Send(p.pointerDrag, kEndDrag, "OnEndDrag", [&](UIBehaviour& b) { b.OnEndDrag(p); });
}

}  // namespace engine
