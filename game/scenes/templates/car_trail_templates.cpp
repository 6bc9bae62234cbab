// The car trails: one per trail theme, puffs left in world space as the car drives.
#include <array>

#include "engine/render/particle_system.h"
#include "game/spawners/content_keys.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/template_parts.h"

using namespace template_parts;
using engine::Color;

namespace {

struct TrailStyle {
  Color start, end;            // colour at birth and at death (alpha fades)
  engine::ParticleRange size;  // world units
  float lifetime;              // seconds
  float perUnit;               // puffs per world unit driven
  float gravity;               // times 9.81 downwards; negative rises
};

// Trail theme n is entry n - 1: smoke, sand, snow, neon sparks.
const std::array<TrailStyle, content_keys::kTrailThemeCount> kStyles = {{
    {Color{0.95f, 0.95f, 0.95f, 0.8f}, Color{0.8f, 0.8f, 0.8f, 0}, {2.5f, 4}, 0.9f, 0.6f, -0.05f},
    {Color{0.9f, 0.75f, 0.5f, 0.85f}, Color{0.8f, 0.65f, 0.4f, 0}, {3, 5}, 1.1f, 0.5f, 0.05f},
    {Color{1, 1, 1, 0.95f}, Color{0.85f, 0.92f, 1, 0}, {1, 2}, 0.8f, 1.2f, 0.3f},
    {Color{0.3f, 1, 1, 1}, Color{0.9f, 0.2f, 1, 0}, {0.8f, 1.6f}, 0.5f, 1.5f, 0},
}};

void BuildTrail(engine::GameObject& trail, const TrailStyle& style) {
  auto particles = trail.AddComponent<engine::ParticleSystem>();
  particles->main.loop = true;
  particles->main.startLifetime = style.lifetime;
  particles->main.startSpeed = {0, 2};
  particles->main.startSize = style.size;
  particles->main.startColor = style.start;
  particles->main.gravityModifier = style.gravity;
  particles->main.simulationSpace = engine::ParticleSpace::World;
  particles->main.maxParticles = 300;
  particles->emission.rateOverTime = 0;
  particles->emission.rateOverDistance = style.perUnit;
  particles->shape.shape = engine::ParticleShape::Sphere;
  particles->shape.radius = 1.5f;
  particles->colorOverLifetime.enabled = true;
  particles->colorOverLifetime.color = engine::ColorGradient::Between(Color::White(), style.end);
  particles->sizeOverLifetime.enabled = true;
  particles->sizeOverLifetime.start = 1;
  particles->sizeOverLifetime.end = 1.8f;
}

}  // namespace

void RegisterCarTrailTemplates(engine::World& world) {
  for (int theme = 1; theme <= content_keys::kTrailThemeCount; ++theme) {
    const TrailStyle& style = kStyles[static_cast<std::size_t>(theme - 1)];
    RegisterTemplate(world, content_keys::CarTrail(theme), "CarTrail", {content_keys::kTrailsLabel},
                     [style](engine::GameObject& trail) { BuildTrail(trail, style); });
  }
}
