#pragma once
// The look of each environment scene: its colours, which extras it has (street lamps, rain)
// and the meshes of its scenery parts. Every part's mesh is drawn around its own pivot in
// the directions the level builder moves it (see environment_scenes.cpp).
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/render/mesh.h"

namespace environment_looks {

struct Look {
  std::string scene;
  engine::Color lot, lotLines, block, ground;
  engine::Color light;  // the directional light's colour
  bool lamps = false;
  bool rain = false;
  // Scenery meshes: left column (runs towards -z from its pivot), right column (towards +z),
  // upper row (beside the exit road, towards +x from x = 0 and below x = -140), lower row,
  // the kerbs along the exit road, the spinning part and its stand.
  std::shared_ptr<engine::Mesh> leftPart, rightPart, upperPart, lowerPart, kerb, spinner, spinnerStand;
};

// "DefaultTheme" (city), "DesertTheme", "SnowTheme", "Farm"; the city for any other name.
Look LookOf(const std::string& sceneName);
// The same, made once per world and scene name: every level build of a scene shares its meshes.
const Look& SharedLookOf(engine::World& world, const std::string& sceneName);

}  // namespace environment_looks
