/*
 * Keeps the process-wide screen size, safe area and display count in one static State that the
 * Screen functions read and write. The safe area and display count are optional overrides, so an
 * empty one means the answer is worked out on request.
 */
#include "engine/platform/screen.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {
struct State {
  int width = Screen::kDefaultWidth, height = Screen::kDefaultHeight;
  std::optional<Rect> safe_area;
  std::optional<int> display_count;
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
  // The area is stored as given and clipped on each read, so it follows later size changes without
  // being set again.
  const State& s = S();
  const Rect whole(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
  return s.safe_area ? Rect::Intersect(*s.safe_area, whole) : whole;
}

void Screen::SetSafeArea(Rect area) { S().safe_area = area; }
void Screen::ClearSafeArea() { S().safe_area.reset(); }
int Screen::displayCount() {
  if (S().display_count) return *S().display_count;
  // SDL can only count displays while its video subsystem runs.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 1;
  return std::max(1, SDL_GetNumVideoDisplays());
}

void Screen::SetDisplayCount(int count) { S().display_count = std::max(1, count); }
void Screen::ClearDisplayCount() { S().display_count.reset(); }

void Screen::Reset() { S() = State{}; }

}  // namespace engine
