/*
 * Keeps the screen's size and optional safe area in one function-local static that all of Screen's
 * static methods share.
 */
#include "engine/platform/screen.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {
struct State {
  int width = Screen::kDefaultWidth, height = Screen::kDefaultHeight;
  std::optional<Rect> safe_area;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

void Screen::SetSize(int width, int height) {
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}

Rect Screen::safeArea() {
  const State& s = S();
  const Rect whole(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
  // Clamped on reading, not when set, so a stored area survives a size change and is cut to
  // whatever size is current.
  return s.safe_area ? Rect::Intersect(*s.safe_area, whole) : whole;
}

void Screen::SetSafeArea(Rect area) { S().safe_area = area; }
void Screen::ClearSafeArea() { S().safe_area.reset(); }
void Screen::Reset() { S() = State{}; }

}  // namespace engine
