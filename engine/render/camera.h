#pragma once
// A camera: what the renderer draws the scene from. It looks along its transform's forward
// (+z), with up along its transform's up.
#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees, 0..180 exclusive
  bool orthographic = false;
  float orthographicSize = 5;  // half height, world units
  float nearClipPlane = 0.3f, farClipPlane = 1000;
  // The screen the camera draws to, pixels; the backend sets them (portrait by default).
  int pixelWidth = 1080, pixelHeight = 1920;
  // The display drawn to: 0 is the window; a camera for another display is not drawn there.
  int targetDisplay = 0;

  // Width over height of the screen.
  float aspect() const;

  // Screen points are pixels with the origin bottom-left and y up; z is not used. The ray
  // starts on the near plane and goes through the point.
  Ray ScreenPointToRay(Vector3 screen_point) const;
  // Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
  Ray ViewportPointToRay(Vector3 viewport_point) const;
  // Pixels, origin bottom-left; z is the distance in front of the camera, world units.
  Vector3 WorldToScreenPoint(Vector3 world_point) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
