#pragma once
// The root of a UI tree, drawn on top of the camera it is bound to.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {

class Canvas : public Component {
 public:
  Ref<Camera> worldCamera;  // empty until bound
  float referenceWidth = 1080, referenceHeight = 1920;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
