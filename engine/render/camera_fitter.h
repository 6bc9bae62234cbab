#pragma once
// Fits the camera on the same object to a main area.
//
// The main area is given by its shape (width and height, any unit) and by how wide it is
// seen: horizontalFieldOfView, in degrees for a perspective camera, in world units for an
// orthographic one. The fitter shows the area's full width on a screen narrower than the
// area, and its full height on a wider one; the camera's vertical field of view (or
// orthographic size) follows from that and the screen's aspect.
//
// Static: fits when it starts and when Fit is called. Dynamic: fits after every frame's
// updates, so changes of the fields or of the screen take effect in the same frame.
#include <optional>

#include "engine/core/component.h"

namespace engine {

enum class CameraFitMode { Static, Dynamic };

class CameraFitter : public Component {
 public:
  CameraFitMode mode = CameraFitMode::Static;
  float mainAreaWidth = 9, mainAreaHeight = 16;  // > 0; only their ratio counts
  float horizontalFieldOfView = 60;              // degrees (perspective) or world units (orthographic), > 0

  // Sets the camera now; nothing without a camera on the object.
  void Fit();

  // The vertical field of view, degrees, that shows the area for a screen of the given aspect
  // (width over height); and the orthographic size (half height, world units) that does.
  static float VerticalFieldOfView(float horizontal_degrees, float area_width, float area_height, float aspect);
  static float OrthographicSize(float width, float area_width, float area_height, float aspect);

 protected:
  void Start() override { Fit(); }
  void LateUpdate() override {
    if (mode == CameraFitMode::Dynamic) Fit();
  }

 private:
  // A dynamic fitter mostly fits the same again: the last inputs and their answer.
  struct Inputs {
    bool orthographic;
    float across, width, height, aspect;
    bool operator==(const Inputs&) const = default;
  };
  std::optional<Inputs> last_inputs_;
  float last_answer_ = 0;
};

}  // namespace engine
