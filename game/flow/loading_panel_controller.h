#pragma once
// The cloud overlay that covers every scene switch.
#include "game/base/singleton_component.h"

class LoadingPanelController : public SingletonComponent<LoadingPanelController> {
 public:
  float zoomSize = 3.5f;  // degrees added to the camera's horizontal view while covered

  void CameraZoomOut() {}
  // The level is built: the overlay goes.
  void Set_Disable();
  void DisableGameObject();
};
