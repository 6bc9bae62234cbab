#pragma once
// What the hub asks of the layers above it: the level in play and the gameplay screen. The
// layers that own those register the calls at start-up; an unset call does nothing.
#include <functional>

#include "engine/core/object.h"
#include "engine/core/ref.h"

struct PlayHooks {
  // The object that stands for the level in play (its builder), or empty when none is built.
  std::function<engine::Ref<engine::Object>()> currentPlay;
  // The swipe input forgets the car it selected.
  std::function<void()> dropSelectedCar;
  // Every car stops where it is; cars that already left the lot are destroyed.
  std::function<void()> stopCarsForGameOver;
  // Reloads the play scene into play with a new gameplay screen.
  std::function<void()> resetLevel;
  // The gameplay screen learns the new move and time targets.
  std::function<void()> targetsChanged;
  // The back key while the gameplay screen is the current screen.
  std::function<void()> gamePlayBackKey;
  // The level builder fits the camera to the built lot again, dropping the zoom-out it had
  // while the loading overlay covered the build.
  std::function<void()> cameraAtEnd;
};
