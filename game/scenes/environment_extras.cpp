#include "game/scenes/environment_extras.h"

#include "engine/core/transform.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/rain_controller.h"
#include "game/scenes/templates/template_parts.h"

namespace environment_extras {

using engine::Color;

std::shared_ptr<engine::Template> SideLampTemplate(Color post) {
  // Sizes are centred on their positions. The post is 26 long with its centre at y 13, so it
  // stands from 0 to 26. The arm covers x -6 to 0, and the lamp head x -7.1 to -3.9 just below it.
  auto mesh = engine::MeshBuilder()
                  .Box({3, 1, 3}, post, {{0, 0.5f, 0}})
                  .Cylinder(0.6f, 26, post, {{0, 13, 0}}, 8)
                  .Box({6, 0.8f, 0.8f}, post, {{-3, 25.6f, 0}})
                  .Box({3.2f, 1.2f, 2.2f}, template_parts::kLamp, {{-5.5f, 25, 0}})
                  .BuildMesh("SideLamp");
  auto material = template_parts::Paint("SideLamp");
  // The captured mesh and material are built once and shared by the lamps this function furnishes.
  return std::make_shared<engine::Template>("SideLamp", [mesh, material](engine::GameObject& lamp) {
    template_parts::Looks(lamp, mesh, material);
  });
}

std::shared_ptr<engine::Template> CollisionParticleTemplate() {
  return std::make_shared<engine::Template>("CollisionParticle", [](engine::GameObject& effect) {
    auto sparks = effect.AddComponent<engine::ParticleSystem>();
    sparks->main.duration = 0.5f;
    sparks->main.loop = false;
    sparks->main.startLifetime = {0.25f, 0.5f};
    sparks->main.startSpeed = {12, 30};
    sparks->main.startSize = {1.2f, 2.6f};
    sparks->main.startColor = Color{1.0f, 0.9f, 0.45f};
    sparks->main.gravityModifier = 1.5f;
    sparks->main.simulationSpace = engine::ParticleSpace::World;
    sparks->main.maxParticles = 40;
    sparks->emission.rateOverTime = 0;
    // With the steady rate at zero this burst is the only source: 16 sparks at time 0, well under
    // the cap of 40. The longest lives 0.5 s, as long as the system itself.
    sparks->emission.bursts = {{0, 16}};
    sparks->shape.shape = engine::ParticleShape::Box;
    sparks->shape.boxSize = {10, 2, 1};
    sparks->colorOverLifetime.enabled = true;
    // The end colour has alpha 0, so a spark fades out instead of vanishing abruptly.
    sparks->colorOverLifetime.color = engine::ColorGradient::Between(Color::White(), Color{1, 0.4f, 0.1f, 0});
    sparks->sizeOverLifetime.enabled = true;
    sparks->sizeOverLifetime.end = 0.3f;
  });
}

namespace {

// A world-space box emitter under parent, emitting along +z turned to point down; no steady rate.
engine::Ref<engine::ParticleSystem> DownwardBox(engine::World& world, engine::GameObject& parent, const char* name,
                                                engine::Vector3 position, engine::Vector3 boxSize) {
  auto holder = world.CreateGameObject(name, &parent.transform());
  holder->transform().SetPosition(position);
  holder->transform().SetEulerAngles({90, 0, 0});  // particles start along +z: down
  auto system = holder->AddComponent<engine::ParticleSystem>();
  system->main.simulationSpace = engine::ParticleSpace::World;
  system->emission.rateOverTime = 0;
  system->shape.shape = engine::ParticleShape::Box;
  system->shape.boxSize = boxSize;
  return system;
}

}  // namespace

engine::Ref<engine::GameObject> AddRain(engine::World& world) {
  auto rain = world.CreateGameObject("Rain");
  auto controller = rain->AddComponent<RainController>();

  // The play camera looks down at 60 degrees from the -z side, so a drop high up shows about
  // 0.58 of its height further up the board: the fall starts short of the lot's middle, over
  // the part of the board the camera sees, and its streaks are long enough to read there.
  auto drops = DownwardBox(world, *rain, "RainFall", {0, 260, -50}, {340, 420, 1});
  drops->main.startLifetime = 1.4f;
  drops->main.startSpeed = {170, 200};
  drops->main.startSize = 1.1f;
  drops->main.startColor = Color{0.9f, 0.94f, 1.0f, 0.8f};
  drops->main.maxParticles = 400;
  drops->renderer.renderMode = engine::ParticleRenderMode::StretchedBillboard;
  drops->renderer.lengthScale = 8;
  drops->renderer.velocityScale = 0.06f;  // about 11 more at full speed

  // Rings lie just above the road's surface (y -3.5), so they never fight it for depth.
  auto ring = DownwardBox(world, *rain, "RainDropRing", {0, -3.2f, 0}, {320, 400, 0.1f});
  ring->main.startLifetime = 0.5f;
  ring->main.startSpeed = 0;
  ring->main.startSize = 4;
  ring->main.startColor = Color{0.9f, 0.94f, 1.0f, 0.7f};
  ring->main.maxParticles = 200;
  ring->renderer.renderMode = engine::ParticleRenderMode::HorizontalBillboard;
  ring->sizeOverLifetime.enabled = true;
  ring->sizeOverLifetime.start = 0.3f;
  ring->sizeOverLifetime.end = 1.5f;
  ring->colorOverLifetime.enabled = true;
  ring->colorOverLifetime.color = engine::ColorGradient::Between(Color::White(), Color{1, 1, 1, 0});

  controller->rain = drops;
  controller->rainDropRing = ring;
  return rain;
}

}  // namespace environment_extras
