#pragma once
// The screen the game draws on: size in pixels and the safe area (the part not covered by
// notches or rounded corners), origin bottom-left, y up. The window backend sets them;
// headless runs keep the portrait default of 1080 x 1920.
#include "engine/math/rect.h"

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;

  static int width();
  static int height();
  // Sizes below 1 pixel are taken as 1.
  static void SetSize(int width, int height);

  // The whole screen unless a safe area was set; a set area is clamped to the screen.
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  static void ClearSafeArea();

  // Displays attached: SDL's count while video is up, else 1; a set count wins (tests).
  static int displayCount();
  static void SetDisplayCount(int count);  // counts below 1 are taken as 1
  static void ClearDisplayCount();

  // Back to 1080 x 1920 with the whole screen safe and the display count not set (tests).
  static void Reset();
};

}  // namespace engine
