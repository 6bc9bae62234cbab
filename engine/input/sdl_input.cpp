/*
 * Turns one SDL event at a time into calls on Input. FeedSdlEvent picks a branch by event type,
 * converts the key or position with the helpers before it, and returns false for whatever it
 * skips. The one piece of state kept here is the map from SDL finger ids to small ids: a finger
 * down adds an entry and a finger up removes it, so a touch's down has to arrive before its moves
 * and its up.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
// SDL finger ids are large numbers that stay the same while the finger is down; the game
// sees small ids from 0.
std::map<SDL_FingerID, int>& FingerIds() {
  static std::map<SDL_FingerID, int> ids;
  return ids;
}

// An unknown finger gets an entry only when create is set. Otherwise the result is -2, which can
// be taken neither for a touch id (0 and up) nor for kMousePointerId (-1).
int FingerId(SDL_FingerID finger, bool create) {
  auto& ids = FingerIds();
  if (auto it = ids.find(finger); it != ids.end()) return it->second;
  if (!create) return -2;
  // Takes the lowest id that no held finger uses: with 0 and 2 in the map, the next finger gets 1.
  int id = 0;
  while (std::any_of(ids.begin(), ids.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  ids[finger] = id;
  return id;
}

// In a window 600 high, y = 0 at the top becomes 600 and y = 590 becomes 10.
Vector2 FromWindow(int x, int y, int height) { return {static_cast<float>(x), static_cast<float>(height - y)}; }
Vector2 FromFraction(float x, float y, int width, int height) {
  return {x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height)};
}
}  // namespace

std::optional<KeyCode> KeyFromSdl(SDL_Keycode key) {
  // Works by offset, so KeyCode must keep A to Z, and Alpha0 to Alpha9 below, consecutive and in
  // order: SDLK_c is 2 past SDLK_a and gives A + 2, which is C.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return std::nullopt;
  }
}

bool FeedSdlEvent(const SDL_Event& event, int window_width, int window_height) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats the down event while a key is held; dropping the repeats leaves one down per
      // press.
      if (event.key.repeat) return false;
      const auto key = KeyFromSdl(event.key.keysym.sym);
      if (!key) return false;
      Input::FeedKey(*key, event.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const Vector2 at = FromWindow(event.button.x, event.button.y, window_height);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        Input::FeedPointerDown(at);
      else
        Input::FeedPointerUp(at);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      Input::FeedPointerMove(FromWindow(event.motion.x, event.motion.y, window_height));
      return true;
    case SDL_FINGERDOWN: {
      const int id = FingerId(event.tfinger.fingerId, true);
      Input::FeedPointerDown(FromFraction(event.tfinger.x, event.tfinger.y, window_width, window_height), id);
      return true;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerId(event.tfinger.fingerId, false);
      // A move without a recorded down has no pointer to belong to, so it is dropped.
      if (id < 0) return false;
      Input::FeedPointerMove(FromFraction(event.tfinger.x, event.tfinger.y, window_width, window_height), id);
      return true;
    }
    case SDL_FINGERUP: {
      const int id = FingerId(event.tfinger.fingerId, false);
      if (id < 0) return false;
      // Frees the small id for the next finger; the local id still holds it for the call below.
      FingerIds().erase(event.tfinger.fingerId);
      Input::FeedPointerUp(FromFraction(event.tfinger.x, event.tfinger.y, window_width, window_height), id);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
