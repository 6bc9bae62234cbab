#pragma once
// What there is to draw: mesh renderers, particle systems and lights register here while
// they are switched on, cameras from Awake to OnDestroy. A world service without any GL, so
// headless runs keep it too.
#include "engine/render/registered_list.h"
#include "engine/render/render_surface.h"

namespace engine {

class World;
class MeshRenderer;
class ParticleSystem;
class DirectionalLight;
class Camera;

struct RenderRegistry {
  RegisteredList<MeshRenderer> meshRenderers;
  RegisteredList<ParticleSystem> particleSystems;
  RegisteredList<DirectionalLight> lights;
  RegisteredList<Camera> cameras;  // switched on or not
  // The size the renderer draws at; cameras take it when they wake. Zero: no renderer yet.
  PixelSize surfaceSize;

  static RenderRegistry& Of(World& world);
};

}  // namespace engine
