#pragma once
// What there is to draw: mesh renderers, particle systems and lights register here while
// they are switched on. A world service without any GL, so headless runs keep it too.
#include "engine/render/registered_list.h"

namespace engine {

class World;
class MeshRenderer;
class ParticleSystem;
class DirectionalLight;

struct RenderRegistry {
  RegisteredList<MeshRenderer> meshRenderers;
  RegisteredList<ParticleSystem> particleSystems;
  RegisteredList<DirectionalLight> lights;

  static RenderRegistry& Of(World& world);
};

}  // namespace engine
