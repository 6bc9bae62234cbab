#include "engine/render/render_registry.h"

#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {

RenderRegistry& RenderRegistry::Of(World& world) { return world.EnsureService<RenderRegistry>(); }
RenderSettings& RenderSettings::Of(World& world) { return world.EnsureService<RenderSettings>(); }

}  // namespace engine
