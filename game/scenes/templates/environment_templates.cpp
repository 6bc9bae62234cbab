// Walls and inner obstacles: each fills its 10 by 10 cell around the pivot, 10 high.
#include <functional>

#include "engine/render/mesh_builder.h"
#include "game/spawners/content_keys.h"
#include "game/scenes/templates/board_palette.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/template_parts.h"

using namespace template_parts;
using engine::Color;
using engine::MeshBuilder;

namespace {

using namespace board_palette;

// The cell's side; every piece also takes it as the size of its cubic collider.
constexpr float kCell = 10;

// A wall runs along its local z (the builder turns the walls of the top and bottom edges);
// neighbouring walls join into one block with a ridge along its top.
std::shared_ptr<engine::Mesh> WallMesh() {
  // The body is a unit narrower than the cell but keeps its full length in z, so walls in a row
  // meet without a gap. The ridge spans y 7 to 7.6, resting on the body's top.
  return MeshBuilder()
      .Box({kCell - 1, 7, kCell}, kWallBody, {{0, 3.5f, 0}})
      .Box({3, 0.6f, kCell}, kWallRidge, {{0, 7.3f, 0}})
      .BuildMesh("Wall");
}

// Inset half a unit on all four sides; the post starts at the ground and rises 2 above the body.
std::shared_ptr<engine::Mesh> WallCornerMesh() {
  return MeshBuilder()
      .Box({kCell - 1, 7, kCell - 1}, kWallBody, {{0, 3.5f, 0}})
      .Box({3, 9, 3}, kWallRidge, {{0, 4.5f, 0}})
      .BuildMesh("WallCorner");
}

std::shared_ptr<engine::Mesh> CratesMesh() {
  MeshBuilder mesh;
  // Centres at 2.4 with half sides of 2.25 leave 0.3 between crates and end at 4.65, inside the
  // cell's half of 5.
  for (float x : {-2.4f, 2.4f})
    for (float z : {-2.4f, 2.4f}) mesh.Box({4.5f, 4.5f, 4.5f}, kCrateWood, {{x, 2.25f, z}});
  // Its centre is 4.5 + 2.25 = 6.75, so it stands on the lower four and tops out at 9.
  mesh.Box({4.5f, 4.5f, 4.5f}, kCrateWood, {{-1, 6.75f, 0.5f}});
  return mesh.BuildMesh("Crates");
}

std::shared_ptr<engine::Mesh> BarrelsMesh() {
  MeshBuilder mesh;
  // Radius 2.2 around 2.4 reaches 4.6, and drums in a row stay 0.4 apart.
  for (float x : {-2.4f, 2.4f})
    for (float z : {-2.4f, 2.4f}) mesh.Cylinder(2.2f, 7, kDrum, {{x, 3.5f, z}}, 14);
  return mesh.BuildMesh("Barrels");
}

std::shared_ptr<engine::Mesh> PlanterMesh() {
  return MeshBuilder()
      .Box({9, 3, 9}, kWallBody, {{0, 1.5f, 0}})
      .Box({8, 0.4f, 8}, Color{0.35f, 0.25f, 0.15f}, {{0, 3.1f, 0}})
      .Cylinder(3.5f, 5, kLeaves, {{0, 5.5f, 0}}, 10, 2)
      .BuildMesh("Planter");
}

std::shared_ptr<engine::Mesh> ConesMesh() {
  MeshBuilder mesh;
  mesh.Box({9, 0.6f, 9}, kWallBody, {{0, 0.3f, 0}});  // a rubber mat
  // Cones and their foot plates both start at y 0.6, the top of the mat.
  for (float x : {-2.5f, 2.5f})
    for (float z : {-2.5f, 2.5f})
      mesh.Cylinder(1.5f, 5, kCone, {{x, 3.1f, z}}, 12, 0.2f).Box({3.2f, 0.4f, 3.2f}, kCone, {{x, 0.8f, z}});
  return mesh.BuildMesh("Cones");
}

void BuildPiece(engine::GameObject& piece, const char* tag, std::shared_ptr<engine::Mesh> mesh,
                std::shared_ptr<engine::Material> material) {
  Tagged(piece, tag, "Obstacle");
  Looks(piece, std::move(mesh), std::move(material));
  // The same box for every piece whatever its mesh, from the pivot's height up to 10, so reshaping
  // a mesh leaves collisions unchanged.
  Collider(piece, {kCell, kCell, kCell}, {0, kCell / 2, 0});
}

void RegisterPiece(engine::World& world, const std::string& key, std::string name, const char* tag,
                   std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  // The builder keeps tag as a bare pointer, so pass a string literal or something that lives as
  // long. Mesh and material are shared by all objects built.
  RegisterTemplate(world, key, std::move(name), {content_keys::kEnvironmentLabel},
                   [tag, mesh, material](engine::GameObject& piece) { BuildPiece(piece, tag, mesh, material); });
}

}  // namespace

void RegisterEnvironmentTemplates(engine::World& world) {
  auto material = Paint("Environment");
  RegisterPiece(world, content_keys::kWall, "Wall", "Wall", WallMesh(), material);
  RegisterPiece(world, content_keys::kWallCorner, "WallCorner", "Wall", WallCornerMesh(), material);
  // Paired with the keys by position: reordering either list changes which obstacle a key loads.
  const std::function<std::shared_ptr<engine::Mesh>()> obstacles[] = {CratesMesh, BarrelsMesh, PlanterMesh, ConesMesh};
  const std::vector<std::string> keys = content_keys::Obstacles();
  // Stops at the shorter list; a key beyond the fourth would get no template here.
  for (std::size_t i = 0; i < keys.size() && i < std::size(obstacles); ++i)
    RegisterPiece(world, keys[i], "Obstacle", "Untagged", obstacles[i](), material);
}
