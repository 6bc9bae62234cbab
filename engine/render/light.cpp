/*
 * Lists a directional light in its world's render registry when enabled and takes it out when
 * disabled.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace engine {

void DirectionalLight::OnEnable() { RenderRegistry::Of(gameObject().world()).lights.Add(SelfAs<DirectionalLight>().Lock()); }
void DirectionalLight::OnDisable() { RenderRegistry::Of(gameObject().world()).lights.Remove(this); }

}  // namespace engine
