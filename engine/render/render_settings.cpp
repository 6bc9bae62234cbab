/*
 * Looks up the world's one settings object, creating it on first use.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"

namespace engine {

RenderSettings& RenderSettings::Of(World& world) { return world.EnsureService<RenderSettings>(); }

}  // namespace engine
