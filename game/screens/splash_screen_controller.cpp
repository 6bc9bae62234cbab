/*
 * Starts the scene load and the timer together, then lets OnDisable do the destroying, so the
 * timer needs no more than to deactivate the object.
 */
#include "game/screens/splash_screen_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/flow/scene_controller.h"

void SplashScreenController::Awake() {
  // Invoke takes the method by name, so the name is registered before Start uses it.
  RegisterMethod("LoadNextScreen", [this] { LoadNextScreen(); });
}

void SplashScreenController::Start() {
  Load_Game();
  Invoke("LoadNextScreen", kShowSeconds);
}

void SplashScreenController::OnDisable() { gameObject().world().Destroy(gameObject()); }

void SplashScreenController::Load_Game() {
  if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_SplashOff();
}

void SplashScreenController::LoadNextScreen() { gameObject().SetActive(false); }
