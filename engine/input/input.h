#pragma once
// Input state sampled at the start of each frame. Backends feed events; the game reads
// pressed/released-this-frame and held states. Screen positions are pixels, origin
// bottom-left, y up.
//
// Pointers: the mouse (kMousePointerId) and touches (ids 0 and up). The primary pointer is
// the one that went down while no other was held: the left mouse button on a desktop, the
// first finger on a phone. With multi-touch switched off, touches that go down while
// another pointer is held are ignored until they are lifted.
//
// The back key: KeyCode::Back reads as down when Escape or the device's back button went
// down; KeyCode::Escape is the Escape key alone.
#include <set>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class KeyCode {
  Escape, Back, Space, Return, Tab, Backspace, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind;
  int pointerId;
  Vector2 position;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId;
  Vector2 position, deltaPosition;  // pixels; delta since the previous frame
  TouchPhase phase;
};

class Input {
 public:
  static constexpr int kMousePointerId = -1;

  // --- Keys
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Back); }

  // --- The primary pointer
  static bool GetPointerDown();  // went down this frame
  static bool GetPointer();      // held now
  static bool GetPointerUp();    // went up this frame
  static Vector2 pointerPosition();  // last known
  static Vector2 pointerDelta();     // moved this frame
  // Mouse button 0 is the primary pointer; other buttons read as never pressed.
  static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
  static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
  static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
  static Vector3 mousePosition() { return {pointerPosition().x, pointerPosition().y, 0}; }

  // --- Touches held this frame or lifted in it, in the order they went down.
  static int touchCount();
  static Touch GetTouch(int index);

  // This frame's pointer events in the order they came (the UI event system reads them).
  static const std::vector<PointerEvent>& pointerEvents();

  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // --- Backends and tests
  static void FeedKey(KeyCode key, bool down);
  static void FeedPointerDown(Vector2 position, int pointer_id = kMousePointerId);
  static void FeedPointerMove(Vector2 position, int pointer_id = kMousePointerId);
  static void FeedPointerUp(Vector2 position, int pointer_id = kMousePointerId);
  // Moves fed events into this frame's state; the world calls it in step 1.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
