#pragma once
// Feeds SDL's keyboard, mouse and touch events into Input. Window coordinates (origin
// top-left, y down) become screen pixels (origin bottom-left, y up); touches, which SDL
// gives as fractions of the window, become pixels too. Mouse events that SDL makes up from
// touches are skipped, so one finger is one pointer.
#include <SDL.h>

#include <optional>

#include "engine/input/input.h"

namespace engine {

// The key for an SDL key, if the game knows it. The Android back button (AC_BACK) is
// KeyCode::Back.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);

// Returns whether the event was an input event that was fed. window_width and
// window_height are the window's size in pixels.
bool FeedSdlEvent(const SDL_Event& event, int window_width, int window_height);

}  // namespace engine
