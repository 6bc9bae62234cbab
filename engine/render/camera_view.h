#pragma once
// The view a camera gives: which camera draws, its matrices, and object matrices.
//
// The camera looks along its transform's forward (+z) with its up (+y) at the top of the
// screen and its right (+x) to the right, as the world conventions want (seen from above,
// +x right and +z up). That mirrors OpenGL's right-handed eye space, so triangles that wind
// counter-clockwise seen from outside reach the screen clockwise.
#include <glm/mat4x4.hpp>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace engine {

class World;
class Transform;

struct CameraView {
  glm::mat4 view{1}, projection{1};
  Vector3 position, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};

  glm::mat4 viewProjection() const { return projection * view; }
  // Distance in front of the camera along its forward axis.
  float Depth(Vector3 world_point) const { return Vector3::Dot(world_point - position, forward); }
  // Screen pixels (origin bottom-left) of a world point; z is the depth.
  Vector3 WorldToScreenPoint(Vector3 world_point, float width, float height) const;
};

// aspect: width / height of the target.
CameraView MakeCameraView(const Camera& camera, float aspect);

// The camera drawn from: the first enabled camera on an active object tagged "MainCamera",
// else the first enabled camera of any active object; empty when there is none. Cameras
// whose targetDisplay is not 0 never draw to the window.
Ref<Camera> FindRenderCamera(const World& world);

// Object to world: the parents' matrices times translation * rotation * scale.
glm::mat4 WorldMatrix(const Transform& transform);

}  // namespace engine
