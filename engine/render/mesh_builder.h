#pragma once
// Low-poly art written as code: boxes, cylinders, cones and planes placed as parts of one
// mesh, each part with its own colour (kept in the vertex colours).
//
//   auto car = MeshBuilder()
//                  .Box({18, 6, 38}, body_blue, {{0, 4, 0}})
//                  .Box({16, 5, 18}, glass, {{0, 9, -2}})
//                  .Cylinder(3, 2, tyre, {{9, 3, 12}, Quaternion::Euler(0, 0, 90)}, 12)
//                  .BuildMesh("CarX4");
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace engine {

// Where a part goes in the mesh: scaled, then rotated, then moved.
struct PartPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();

  PartPose() = default;
  PartPose(Vector3 position_, Quaternion rotation_ = {}, Vector3 scale_ = Vector3::One())  // NOLINT: {{x, y, z}} reads well
      : position(position_), rotation(rotation_), scale(scale_) {}
};

// Faces of a box by the local axis they face; or them together.
enum BoxFaces : unsigned {
  kBoxRight = 1, kBoxLeft = 2, kBoxTop = 4, kBoxBottom = 8, kBoxFront = 16, kBoxBack = 32,  // +x -x +y -y +z -z
  kBoxSides = kBoxRight | kBoxLeft | kBoxFront | kBoxBack,
  kBoxAllFaces = kBoxSides | kBoxTop | kBoxBottom,
};

class MeshBuilder {
 public:
  // A box of the given size centred on the pose's position; uv 0 to 1 on every face. Faces
  // that can never be seen (under a road, inside a row of pieces) can be left out: each one
  // kept is the same as in the whole box.
  MeshBuilder& Box(Vector3 size, Color color = Color::White(), const PartPose& pose = {},
                   unsigned faces = kBoxAllFaces);
  // Upright along local y, centred on the pose's position. top_radius < 0 means the same as
  // radius; 0 makes a cone. sides is at least 3. The round side is smooth-shaded.
  MeshBuilder& Cylinder(float radius, float height, Color color = Color::White(), const PartPose& pose = {},
                        int sides = 16, float top_radius = -1);
  // Facing +y: width along x, depth along z, uv (0, 0) at the -x -z corner; subdivisions
  // per side, at least 1.
  MeshBuilder& Plane(Vector2 size, Color color = Color::White(), const PartPose& pose = {}, int subdivisions = 1);
  // The same plane with a rectangular hole from hole_min to hole_max (x, z in the plane's own
  // units, clamped to it): a ring of 4 quads (8 triangles) whose outer edges are the whole
  // plane's, uv as on Plane.
  // An empty hole gives the whole plane.
  MeshBuilder& PlaneWithHole(Vector2 size, Vector2 hole_min, Vector2 hole_max, Color color = Color::White(),
                             const PartPose& pose = {});
  // Any mesh's arrays as a part; the tint multiplies its vertex colours. Arrays that do not
  // fit together are left out (logged).
  MeshBuilder& Add(const MeshData& part, Color tint = Color::White(), const PartPose& pose = {});

  const MeshData& data() const { return data_; }
  std::shared_ptr<Mesh> BuildMesh(std::string name) const;

 private:
  MeshData data_;
};

// Single shapes, white, centred on the origin.
std::shared_ptr<Mesh> MakeBoxMesh(Vector3 size = Vector3::One(), std::string name = "Cube");
std::shared_ptr<Mesh> MakePlaneMesh(Vector2 size = {10, 10}, std::string name = "Plane");
std::shared_ptr<Mesh> MakeCylinderMesh(float radius = 0.5f, float height = 2, int sides = 16,
                                       std::string name = "Cylinder");

}  // namespace engine
