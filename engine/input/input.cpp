/*
 * Turns queued key and pointer events into per-frame input state. The Feed calls only queue;
 * BeginFrame clears the previous frame's edges, replays the queues in order and works out the
 * primary delta, and the getters read that result until the next BeginFrame. All of them share one
 * static State. The pointer that goes down while no other is held becomes the primary and drives
 * the single-pointer getters.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace engine {
namespace {
// A lifted touch keeps its entry until the next BeginFrame; the mouse entry outlives its releases
// so that hovering can be tracked.
struct Pointer {
  Vector2 position;
  Vector2 frame_start;  // position when this frame began
  bool held = false;
  bool began = false, ended = false;  // this frame
  long order = 0;                     // when it went down
};

struct State {
  std::set<KeyCode> held, down, up;
  std::vector<std::pair<KeyCode, bool>> fed_keys;
  std::vector<PointerEvent> fed_pointers, frame_pointers;
  std::map<int, Pointer> pointers;
  std::set<int> ignored;  // touches refused while multi-touch is off
  int primary = 0;
  bool has_primary = false;
  bool primary_down = false, primary_up = false;
  Vector2 primary_position, primary_delta;
  long next_order = 0;
  bool multi_touch = true;
};
State& S() {
  static State state;
  return state;
}

bool AnyHeld(const State& s) {
  return std::any_of(s.pointers.begin(), s.pointers.end(), [](const auto& p) { return p.second.held; });
}

// Applies one fed pointer event; false when it is dropped.
bool ApplyPointer(State& s, const PointerEvent& e) {
  const bool touch = e.pointerId != Input::kMousePointerId;
  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      Pointer& existing = s.pointers[e.pointerId];
      if (existing.held) return false;  // already down
      // With multi-touch off and finger 1 held, finger 2 going down is remembered as ignored, so
      // its moves and its lift are dropped too. A held mouse also blocks new touches, while mouse
      // presses pass this check.
      if (touch && !s.multi_touch && AnyHeld(s)) {
        s.ignored.insert(e.pointerId);
        return false;
      }
      s.ignored.erase(e.pointerId);
      // Must run before held is set below, or this pointer would count itself and never become
      // primary.
      if (!AnyHeld(s)) {
        s.primary = e.pointerId;
        s.has_primary = true;
        s.primary_down = true;
      }
      existing.held = true;
      existing.began = true;
      // After a lift and a new press within one frame the old frame_start stays, so the touch
      // delta still spans the whole frame.
      if (!existing.ended) existing.frame_start = e.position;
      existing.position = e.position;
      existing.order = s.next_order++;
      break;
    }
    case PointerEvent::Kind::Move: {
      if (s.ignored.contains(e.pointerId)) return false;
      auto it = s.pointers.find(e.pointerId);
      if (it == s.pointers.end()) {
        if (touch) return false;  // a finger that never went down
        it = s.pointers.emplace(e.pointerId, Pointer{e.position, e.position}).first;  // the mouse hovering
      }
      it->second.position = e.position;
      break;
    }
    case PointerEvent::Kind::Up: {
      // Erasing ends the refusal, so this finger's next press is judged afresh.
      if (s.ignored.erase(e.pointerId)) return false;
      auto it = s.pointers.find(e.pointerId);
      if (it == s.pointers.end() || !it->second.held) return false;
      it->second.held = false;
      it->second.ended = true;
      it->second.position = e.position;
      if (s.has_primary && s.primary == e.pointerId) s.primary_up = true;
      break;
    }
  }
  // has_primary outlasts the Up case, so the lift position is recorded too. Without a primary the
  // last position stays.
  if (s.has_primary && s.primary == e.pointerId) s.primary_position = e.position;
  return true;
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
  const State& s = S();
  // Back also answers to Escape, but a query for Escape sees only Escape.
  if (key == KeyCode::Back) return s.down.contains(KeyCode::Back) || s.down.contains(KeyCode::Escape);
  return s.down.contains(key);
}
bool Input::GetKey(KeyCode key) {
  const State& s = S();
  if (key == KeyCode::Back) return s.held.contains(KeyCode::Back) || s.held.contains(KeyCode::Escape);
  return s.held.contains(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const State& s = S();
  if (key == KeyCode::Back) return s.up.contains(KeyCode::Back) || s.up.contains(KeyCode::Escape);
  return s.up.contains(key);
}

bool Input::GetPointerDown() { return S().primary_down; }
bool Input::GetPointer() {
  const State& s = S();
  if (!s.has_primary) return false;
  auto it = s.pointers.find(s.primary);
  return it != s.pointers.end() && it->second.held;
}
bool Input::GetPointerUp() { return S().primary_up; }
Vector2 Input::pointerPosition() { return S().primary_position; }
Vector2 Input::pointerDelta() { return S().primary_delta; }

// Counts touches lifted this frame, so their Ended phase can still be read through GetTouch.
int Input::touchCount() {
  int count = 0;
  for (const auto& [id, p] : S().pointers)
    if (id != kMousePointerId && (p.held || p.ended)) ++count;
  return count;
}

Touch Input::GetTouch(int index) {
  std::vector<std::pair<int, const Pointer*>> touches;
  for (const auto& [id, p] : S().pointers)
    if (id != kMousePointerId && (p.held || p.ended)) touches.emplace_back(id, &p);
  if (index < 0 || index >= static_cast<int>(touches.size())) throw std::out_of_range("touch index out of range");
  // The map is ordered by id, so sorting by press order puts the oldest touch at index 0.
  std::sort(touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
  const auto& [id, p] = touches[static_cast<std::size_t>(index)];
  TouchPhase phase = TouchPhase::Stationary;
  // Tested first, so a tap that starts and ends within one frame reports Ended, not Began.
  if (p->ended)
    phase = TouchPhase::Ended;
  else if (p->began)
    phase = TouchPhase::Began;
  else if (p->position != p->frame_start)
    phase = TouchPhase::Moved;
  // The delta is net over the frame: a held touch going from (10, 10) to (14, 10) gives Moved and
  // (4, 0), while one that returns to its start gives Stationary.
  return {id, p->position, p->position - p->frame_start, phase};
}

const std::vector<PointerEvent>& Input::pointerEvents() { return S().frame_pointers; }

bool Input::multiTouchEnabled() { return S().multi_touch; }
// Consulted when queued presses are replayed; fingers already held stay tracked.
void Input::SetMultiTouchEnabled(bool enabled) { S().multi_touch = enabled; }

void Input::FeedKey(KeyCode key, bool down) { S().fed_keys.emplace_back(key, down); }
void Input::FeedPointerDown(Vector2 position, int id) { S().fed_pointers.push_back({PointerEvent::Kind::Down, id, position}); }
void Input::FeedPointerMove(Vector2 position, int id) { S().fed_pointers.push_back({PointerEvent::Kind::Move, id, position}); }
void Input::FeedPointerUp(Vector2 position, int id) { S().fed_pointers.push_back({PointerEvent::Kind::Up, id, position}); }

void Input::BeginFrame() {
  State& s = S();
  s.down.clear();
  s.up.clear();
  for (const auto& [key, is_down] : s.fed_keys) {
    if (is_down) {
      // A repeated down while held makes no new edge. Down and up fed in one frame set both edges
      // and leave the key not held.
      if (!s.held.contains(key)) s.down.insert(key);
      s.held.insert(key);
    } else {
      if (s.held.erase(key)) s.up.insert(key);
    }
  }
  s.fed_keys.clear();

  // Pointers lifted last frame are gone; the rest start the frame where they are.
  std::erase_if(s.pointers, [](const auto& p) { return !p.second.held && p.first != kMousePointerId; });
  for (auto& [id, p] : s.pointers) {
    p.began = p.ended = false;
    p.frame_start = p.position;
  }
  // When the primary lifts, no other held finger is promoted; GetPointer stays false until all are
  // up and a new press arrives.
  if (s.has_primary) {
    auto primary = s.pointers.find(s.primary);
    if (primary == s.pointers.end() || !primary->second.held) s.has_primary = false;
  }
  // Cleared before the replay because ApplyPointer sets these flags.
  s.primary_down = s.primary_up = false;
  const Vector2 start = s.primary_position;
  s.frame_pointers.clear();
  for (const PointerEvent& e : s.fed_pointers)
    if (ApplyPointer(s, e)) s.frame_pointers.push_back(e);
  s.fed_pointers.clear();
  s.primary_delta = s.primary_position - start;
}

// Also drops queued events and turns multi-touch back on.
void Input::Reset() { S() = State{}; }

}  // namespace engine
