/*
 * Gets the registry of drawable things from the world's services, where it is made on first
 * request and shared after.
 */
#include "engine/render/render_registry.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

RenderRegistry& RenderRegistry::Of(World& world) { return world.EnsureService<RenderRegistry>(); }

}  // namespace engine
