/*
 * Turns a camera's transform and lens settings into matrices and picks the camera to draw from.
 * MakeCameraView normalizes the transform's axes, writes them into the view matrix and adds the
 * projection; WorldToScreenPoint runs a point through both. FindRenderCamera searches the live
 * cameras of the world's RenderRegistry. WorldMatrix climbs the parents anew on each call and
 * caches nothing.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {
bool DrawsToWindow(const Camera& camera) { return camera.isActiveAndEnabled() && camera.targetDisplay == 0; }
}  // namespace

Vector3 CameraView::WorldToScreenPoint(Vector3 p, float width, float height) const {
  const glm::vec4 clip = viewProjection() * glm::vec4(p.x, p.y, p.z, 1);
  // With a perspective projection w is the depth, so w near 0 would blow up the divide. Points
  // behind the camera still get pixels; their negative z tells them apart.
  if (std::abs(clip.w) < 1e-8f) return {0, 0, 0};
  // x / w runs from -1 to 1 across the screen: at width 800, 0.5 lands on pixel 600.
  return {(clip.x / clip.w * 0.5f + 0.5f) * width, (clip.y / clip.w * 0.5f + 0.5f) * height, Depth(p)};
}

CameraView MakeCameraView(const Camera& camera, float aspect) {
  const Transform& t = camera.transform();
  CameraView v;
  v.position = t.position();
  v.forward = t.forward().Normalized();
  v.right = t.right().Normalized();
  v.up = t.up().Normalized();
  const Vector3 r = v.right, u = v.up, f = v.forward, p = v.position;
  v.view = glm::mat4(1);
  v.view[0][0] = r.x, v.view[1][0] = r.y, v.view[2][0] = r.z;
  v.view[0][1] = u.x, v.view[1][1] = u.y, v.view[2][1] = u.z;
  // glm indexes [column][row], so each axis fills a row. Eye space looks down -z, hence the
  // negated forward.
  v.view[0][2] = -f.x, v.view[1][2] = -f.y, v.view[2][2] = -f.z;
  v.view[3][0] = -Vector3::Dot(r, p);
  v.view[3][1] = -Vector3::Dot(u, p);
  v.view[3][2] = Vector3::Dot(f, p);
  aspect = aspect > 0 ? aspect : 1;
  const float near_plane = std::max(1e-4f, camera.nearClipPlane);
  // The projection divides by far - near, so far is kept beyond near: near 0.3 with far 0.1 gives
  // 0.3003.
  const float far_plane = std::max(near_plane * 1.001f, camera.farClipPlane);
  if (camera.orthographic) {
    const float h = camera.orthographicSize, w = h * aspect;
    v.projection = glm::ortho(-w, w, -h, h, near_plane, far_plane);
  } else {
    const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f);
    v.projection = glm::perspective(glm::radians(fov), aspect, near_plane, far_plane);
  }
  return v;
}

Ref<Camera> FindRenderCamera(const World& world) {
  const RenderRegistry* registry = world.GetService<RenderRegistry>();
  if (!registry) return {};
  const auto cameras = registry->cameras.Live();
  // Two passes, so a tagged camera wins even when an untagged one comes earlier in the list.
  for (const auto& camera : cameras)
    if (DrawsToWindow(*camera) && camera->gameObject().CompareTag("MainCamera")) return camera;
  for (const auto& camera : cameras)
    if (DrawsToWindow(*camera)) return camera;
  return {};
}

glm::mat4 WorldMatrix(const Transform& transform) {
  const Vector3 p = transform.localPosition(), s = transform.localScale();
  glm::mat4 local = glm::translate(glm::mat4(1), p.ToGlm()) * glm::mat4_cast(transform.localRotation().q) *
                    glm::scale(glm::mat4(1), s.ToGlm());
  const Transform* parent = transform.parent();
  return parent ? WorldMatrix(*parent) * local : local;
}

}  // namespace engine
