#pragma once
// The content templates the spawners load, registered in the world's content catalogue
// under the keys of content_keys.h.
#include <string>

#include "engine/core/world.h"
#include "game/level/level_data.h"

// Three cars per car theme, built along z, tagged "Vehicle", on the layer "Obstacle", with a
// box collider 18 wide and 30, 40 or 50 long centred on the pivot. Their meshes and each
// theme's base material also go into the resource folder, where the car theme records name
// them (CarMeshPath, CarMaterialPath).
void RegisterCarTemplates(engine::World& world);
std::string CarMeshPath(int theme, CarType type);  // "Car/Mesh/Theme1/X3"
std::string CarMaterialPath(int theme);            // "Car/Material/Theme1"

// One trail per trail theme: a particle system that leaves puffs in world space as it moves.
void RegisterCarTrailTemplates(engine::World& world);

// One walking person per character theme, tagged "MovingObstacle", with a trigger box and a
// rigid body without gravity.
void RegisterCharecterTemplates(engine::World& world);

// The wall, the wall corner and the inner obstacles, each filling its 10 by 10 cell.
void RegisterEnvironmentTemplates(engine::World& world);

// The straight piece (30 wide, 10 long towards -z from its pivot), the ring corner and the
// exit corner (30 by 30, towards +x and -z from the pivot), with colliders tagged "Road".
// Also the shared road material "Road/RoadMaterial" in the resource folder.
void RegisterRoadTemplates(engine::World& world);
inline constexpr const char* kRoadMaterialPath = "Road/RoadMaterial";

// One theme-shop cell per category.
void RegisterShopCellTemplates(engine::World& world);
