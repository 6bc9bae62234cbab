#include "engine/render/camera.h"
#include "game/audio/haptic_sound_controller.h"
#include "game/gameplay/level_generator.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_parts.h"

using scene_parts::Object;

// An environment scene: the play camera and the level builder. The board itself is
// built by the level builder when the scene starts.
void BuildEnvironmentScene(engine::World& world, const char* sceneName) {
  auto camera = Object(world, "Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({0, 150, 0});
  camera->transform().SetEulerAngles({90, 0, 0});

  auto builder = Object(world, std::string("LevelGenerator ") + sceneName);
  builder->AddComponent<LevelGenerator>();

  // Cars that bump reach it through its single instance.
  Object(world, "HapticSoundController")->AddComponent<HapticSoundController>();
}

void RegisterGameScenes(engine::World& world) {
  world.RegisterScene("Loading", [](engine::World& w) { BuildLoadingScene(w); });
  for (const char* name : {"DefaultTheme", "DesertTheme", "SnowTheme", "Farm"})
    world.RegisterScene(name, [name](engine::World& w) { BuildEnvironmentScene(w, name); });
}
