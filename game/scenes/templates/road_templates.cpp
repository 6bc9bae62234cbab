// The road pieces: straight, ring corner and exit corner, at the height of the cars' rays.
#include "engine/content/resource_folder.h"
#include "engine/render/mesh_builder.h"
#include "game/spawners/content_keys.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/template_parts.h"

using namespace template_parts;
using engine::MeshBuilder;
using engine::Vector3;

namespace {

constexpr float kRoadWidth = 30;
constexpr float kPieceLength = 10;
// Colliders reach from below the road's surface to above the cars' ray height (pivot + 4).
constexpr float kColliderHeight = 12;
constexpr float kColliderCentreY = 2;
// Colliders reach this far past their piece's ends (world units): a car's ray along the seam of
// two pieces would graze both faces and meet neither.
constexpr float kSeamOverlap = 0.05f;
constexpr engine::Color kKerb{0.8f, 0.8f, 0.78f};

// Faces never seen from above are left out: what lies on the ground, markings' edges a tenth
// of a unit high, and the asphalt's sides, which the kerbs cover along the piece and the next
// piece covers at its ends. Fewer triangles to set up and rasterise on large boards.
constexpr unsigned kOnTheGround = engine::kBoxTop | engine::kBoxSides;
constexpr unsigned kPainted = engine::kBoxTop;

// 30 across x, 10 along z from the pivot towards -z; a dashed centre line.
std::shared_ptr<engine::Mesh> StraightMesh() {
  return MeshBuilder()
      .Box({kRoadWidth, 0.5f, kPieceLength}, kAsphalt, {{0, 0.25f, -kPieceLength / 2}}, engine::kBoxTop)
      .Box({1, 0.1f, 5}, kMarking, {{0, 0.55f, -kPieceLength / 2}}, kPainted)
      .Box({1, 0.6f, kPieceLength}, kKerb, {{-kRoadWidth / 2 + 0.5f, 0.3f, -kPieceLength / 2}}, kOnTheGround)
      .Box({1, 0.6f, kPieceLength}, kKerb, {{kRoadWidth / 2 - 0.5f, 0.3f, -kPieceLength / 2}}, kOnTheGround)
      .BuildMesh("RoadStraight");
}

// 30 by 30 towards +x and -z from the pivot; the exit corner carries an arrow up the exit road.
std::shared_ptr<engine::Mesh> CornerMesh(bool exit) {
  MeshBuilder mesh;
  // No kerbs here: the corner's own sides show.
  mesh.Box({kRoadWidth, 0.5f, kRoadWidth}, kAsphalt, {{kRoadWidth / 2, 0.25f, -kRoadWidth / 2}}, kOnTheGround);
  if (exit) {  // an arrow pointing up the exit road (+z): a shaft and a triangular head
    const float x = kRoadWidth / 2, z = -kRoadWidth / 2;
    // A three-sided flat cylinder has a corner on its local +x; turned -90 about y it points at +z.
    mesh.Box({2, 0.1f, 9}, kMarking, {{x, 0.55f, z - 3.5f}}, kPainted)
        .Cylinder(4.5f, 0.1f, kMarking, {{x, 0.55f, z + 3.25f}, engine::Quaternion::Euler(0, -90, 0)}, 3);
  } else {
    mesh.Box({3, 0.1f, 3}, kMarking, {{kRoadWidth / 2, 0.55f, -kRoadWidth / 2}}, kPainted);
  }
  return mesh.BuildMesh(exit ? "RoadExitCorner" : "RoadCorner");
}

void BuildRoad(engine::GameObject& piece, std::shared_ptr<engine::Mesh> mesh,
               std::shared_ptr<engine::Material> material, Vector3 size, Vector3 centre) {
  Tagged(piece, "Road");
  Looks(piece, std::move(mesh), std::move(material));
  Collider(piece, size, centre);
}

}  // namespace

void RegisterRoadTemplates(engine::World& world) {
  auto material = Paint(kRoadMaterialPath);
  engine::ResourceFolder::Of(world).Register(kRoadMaterialPath, material);
  const std::vector<std::string> keys = content_keys::RoadPieces();
  const Vector3 straight_size{kRoadWidth, kColliderHeight, kPieceLength + 2 * kSeamOverlap};
  const Vector3 straight_centre{0, kColliderCentreY, -kPieceLength / 2};
  const Vector3 corner_size{kRoadWidth + 2 * kSeamOverlap, kColliderHeight, kRoadWidth + 2 * kSeamOverlap};
  const Vector3 corner_centre{kRoadWidth / 2, kColliderCentreY, -kRoadWidth / 2};
  auto straight = StraightMesh();
  auto corner = CornerMesh(false);
  auto exit_corner = CornerMesh(true);
  RegisterTemplate(world, keys[0], "RoadStraight", {content_keys::kRoadsLabel}, [=](engine::GameObject& piece) {
    BuildRoad(piece, straight, material, straight_size, straight_centre);
  });
  RegisterTemplate(world, keys[1], "RoadCorner", {content_keys::kRoadsLabel},
                   [=](engine::GameObject& piece) { BuildRoad(piece, corner, material, corner_size, corner_centre); });
  RegisterTemplate(world, keys[2], "RoadExitCorner", {content_keys::kRoadsLabel}, [=](engine::GameObject& piece) {
    BuildRoad(piece, exit_corner, material, corner_size, corner_centre);
  });
}
