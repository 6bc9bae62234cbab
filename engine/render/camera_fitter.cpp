/*
 * Works out the vertical extent that shows the main area and writes it to the camera on the same
 * object. Both projections share HeightFor, which works on lengths, so the perspective case
 * converts its angle to a tangent and back.
 */
#include "engine/render/camera_fitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kMinDegrees = 0.01f, kMaxDegrees = 179.0f;

// The narrower of the screen and the area decides: width over the larger of the two ratios.
float HeightFor(float width, float area_width, float area_height, float aspect) {
  // An area without a positive size falls back to the screen's own shape.
  const float area_aspect = area_width > 0 && area_height > 0 ? area_width / area_height : aspect;
  const float narrower = std::max(1e-6f, std::min(aspect, area_aspect));
  return width / narrower;
}

}  // namespace

float CameraFitter::VerticalFieldOfView(float horizontal_degrees, float area_width, float area_height, float aspect) {
  // Kept below 180 degrees, as the tangent of half the angle grows without bound there.
  const float half = std::clamp(horizontal_degrees, kMinDegrees, kMaxDegrees) * 0.5f * kRadians;
  const float tan_y = HeightFor(std::tan(half), area_width, area_height, aspect);
  return std::clamp(2.0f * std::atan(tan_y) / kRadians, kMinDegrees, kMaxDegrees);
}

float CameraFitter::OrthographicSize(float width, float area_width, float area_height, float aspect) {
  // Width 9 with a 9 x 16 area gives size 10 at aspect 0.45 and 8 at aspect 1.
  return HeightFor(std::max(0.0f, width), area_width, area_height, aspect) * 0.5f;
}

void CameraFitter::Fit() {
  auto camera = GetComponent<Camera>();
  if (!camera) return;
  const Inputs inputs{camera->orthographic, horizontalFieldOfView, mainAreaWidth, mainAreaHeight, camera->aspect()};
  // An empty last_inputs_ differs from any inputs, so the first call computes. The answer is
  // written to the camera even when reused, replacing outside changes.
  if (inputs != last_inputs_) {
    last_answer_ = inputs.orthographic ? OrthographicSize(inputs.across, inputs.width, inputs.height, inputs.aspect)
                                       : VerticalFieldOfView(inputs.across, inputs.width, inputs.height, inputs.aspect);
    last_inputs_ = inputs;
  }
  (inputs.orthographic ? camera->orthographicSize : camera->fieldOfView) = last_answer_;
}

}  // namespace engine
