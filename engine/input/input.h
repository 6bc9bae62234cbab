#pragma once
// Input state sampled at the start of each frame. Backends feed events; the game reads
// pressed/released-this-frame and held states. Screen positions are pixels, origin
// bottom-left, y up.
#include <set>

#include "engine/math/vector.h"

namespace engine {

enum class KeyCode { Escape, A, Space, Return, Left, Right, Up, Down, Back };

class Input {
 public:
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // --- Backends and tests
  static void FeedKey(KeyCode key, bool down);
  // Moves fed events into this frame's state; the world calls it in step 1.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
