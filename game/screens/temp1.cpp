/*
 * Keeps one shared instance and settles the camera's display in a routine that runs once, after
 * the first frame has been drawn.
 */
#include "game/screens/temp1.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/base/persistent_manager.h"

engine::Ref<Temp1> Temp1::Instance;

void Temp1::Awake() { RegisterPersistentManager(Instance, *this); }

void Temp1::Start() { StartRoutine(SendCameraToSecondDisplay()); }

engine::Routine Temp1::SendCameraToSecondDisplay() {
  co_await engine::WaitForEndOfFrame{};
  auto camera = GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Warning("[Temp1] No camera on " + gameObject().name());
    co_return;
  }
  // Displays count from 0, so display 1 needs a count of 2: a count of 1 stops here, since 1 <= 1.
  if (engine::Screen::displayCount() <= kDisplay) {
    engine::Log::Info("[Temp1] No second display; its camera is switched off");
    camera->SetEnabled(false);
    co_return;
  }
  camera->targetDisplay = kDisplay;
}
