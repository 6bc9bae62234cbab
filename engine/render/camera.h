#pragma once
// A camera: what the renderer draws the scene from.
#include "engine/core/component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half height, world units
  float nearClipPlane = 0.3f, farClipPlane = 1000;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
