/*
 * Registers the camera with its world's RenderRegistry for as long as it lives, and converts
 * between screen pixels, viewport points and world space. Both directions go through -1..1 view
 * coordinates and the transform's position and rotation; scale plays no part.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {

float HalfTan(float degrees) { return std::tan(degrees * 0.5f * std::numbers::pi_v<float> / 180.0f); }

}  // namespace

void Camera::Awake() {
  RenderRegistry& registry = RenderRegistry::Of(gameObject().world());
  registry.cameras.Add(SelfAs<Camera>().Lock());
  // Until the surface size is known, the camera keeps the size it has.
  if (registry.surfaceSize.width > 0 && registry.surfaceSize.height > 0) {
    pixelWidth = registry.surfaceSize.width;
    pixelHeight = registry.surfaceSize.height;
  }
}

void Camera::OnDestroy() { RenderRegistry::Of(gameObject().world()).cameras.Remove(this); }

float Camera::aspect() const {
  return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
}

Ray Camera::ScreenPointToRay(Vector3 screen_point) const {
  // A size of zero is taken as 1 to avoid dividing by zero.
  const float w = pixelWidth > 0 ? static_cast<float>(pixelWidth) : 1.0f;
  const float h = pixelHeight > 0 ? static_cast<float>(pixelHeight) : 1.0f;
  return ViewportPointToRay({screen_point.x / w, screen_point.y / h, 0});
}

Ray Camera::ViewportPointToRay(Vector3 viewport_point) const {
  // -1..1 across the view
  const float x = viewport_point.x * 2 - 1, y = viewport_point.y * 2 - 1;
  const Transform& t = transform();
  const Quaternion turn = t.rotation();
  if (orthographic) {
    // With orthographicSize 5 and aspect 0.5625, the top right corner (1, 1) lies at local
    // (2.8125, 5). Rays are parallel, so only the origin varies.
    const Vector3 local{x * orthographicSize * aspect(), y * orthographicSize, nearClipPlane};
    return Ray(t.position() + turn * local, turn * Vector3::Forward());
  }
  const float tan_y = HalfTan(fieldOfView);
  const Vector3 through{x * tan_y * aspect(), y * tan_y, 1};  // at one unit in front
  return Ray(t.position() + turn * (through * nearClipPlane), turn * through);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world_point) const {
  const Transform& t = transform();
  // Undoes the camera's position and then its rotation, leaving z as the depth along its forward
  // axis.
  const Vector3 local = t.rotation().Inverse() * (world_point - t.position());
  float x = 0, y = 0;
  if (orthographic) {
    x = local.x / (orthographicSize * aspect());
    y = local.y / orthographicSize;
  } else {
    const float tan_y = HalfTan(fieldOfView);
    // Avoids dividing by zero in the camera's own plane. Behind the camera the depth is negative
    // and mirrors x and y, so callers should check that the returned z is positive.
    const float depth = local.z != 0 ? local.z : 1e-7f;
    x = local.x / (depth * tan_y * aspect());
    y = local.y / (depth * tan_y);
  }
  return {(x + 1) * 0.5f * static_cast<float>(pixelWidth), (y + 1) * 0.5f * static_cast<float>(pixelHeight), local.z};
}

}  // namespace engine
