// Meshes written as code: the builders' shapes face outwards, fit their sizes, and parts
// keep their own colours; malformed data is refused.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector3;

// One shape to build and what to expect of it. The size is that of the bounds after the part's
// pose is applied. A flat plane must not be marked closed: its centre lies in its own faces, so
// the outward product would be 0 and fail.
struct ShapeCase {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  Vector3 size;          // of the bounds
  bool closed;           // every face points away from the centre
};

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, FacesPointOutwardsAndBoundsFit) {
  MeshBuilder builder;
  GetParam().build(builder);
  const MeshData& d = builder.data();
  ASSERT_TRUE(d.Problem().empty()) << d.Problem();
  ASSERT_FALSE(d.triangles.empty());
  // The outward check measures from this point, so it holds for convex shapes such as the closed
  // ones listed below. A hollow or L-shaped mesh could fail it with correct faces.
  const Vector3 centre = d.ComputeBounds().center;
  for (std::size_t i = 0; i < d.triangles.size(); i += 3) {
    const Vector3 a = d.vertices[d.triangles[i]], b = d.vertices[d.triangles[i + 1]], c = d.vertices[d.triangles[i + 2]];
    // The cross product points to the side from which the corners run counter-clockwise, and its
    // length is twice the triangle's area.
    const Vector3 face = Vector3::Cross(b - a, c - a);
    // Where the end radius is 0, two corners of a side triangle can meet at the tip. Such a
    // triangle has no direction, and its product of about 0 would fail the checks.
    if (face.SqrMagnitude() < 1e-12f) continue;  // a sliver at a cone's tip
    // Counter-clockwise seen from outside: the winding agrees with the normals...
    EXPECT_GT(Vector3::Dot(face, d.normals[d.triangles[i]]), 0) << GetParam().name << " triangle " << i / 3;
    // ...and points away from the middle.
    if (GetParam().closed) {
      // For the box of 2 by 4 by 6, a top triangle's middle lies 2 above the centre and its face
      // points up, so the product is positive.
      EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3 - centre), 0) << GetParam().name << " triangle " << i / 3;
    }
  }
  EXPECT_TRUE(engine::Approximately(d.ComputeBounds().size(), GetParam().size, 1e-3f));
  EXPECT_EQ(d.colors.size(), d.vertices.size());
  EXPECT_EQ(d.uv.size(), d.vertices.size());
}

// The posed cases pin down the order of steps. The wheel's height of 2 turns from y to x, giving
// 2, 6, 6. The stretched box is scaled to 4, 1, 2 and then turned to 2, 1, 4; turning first would
// leave 4, 1, 2. The mirrored box has a negative scale, which turns triangles inside out unless
// their winding is swapped.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(
        ShapeCase{"box", [](MeshBuilder& b) { b.Box({2, 4, 6}); }, {2, 4, 6}, true},
        ShapeCase{"cylinder", [](MeshBuilder& b) { b.Cylinder(1, 3, Color::White(), {}, 4); }, {2, 3, 2}, true},
        ShapeCase{"cone", [](MeshBuilder& b) { b.Cylinder(1, 2, Color::White(), {}, 12, 0); }, {2, 2, 2}, true},
        ShapeCase{"frustum", [](MeshBuilder& b) { b.Cylinder(2, 1, Color::White(), {}, 8, 1); }, {4, 1, 4}, true},
        ShapeCase{"plane", [](MeshBuilder& b) { b.Plane({10, 4}, Color::White(), {}, 3); }, {10, 0, 4}, false},
        ShapeCase{"holed plane", [](MeshBuilder& b) { b.PlaneWithHole({10, 4}, {-1, -1}, {3, 1}); }, {10, 0, 4}, false},
        ShapeCase{"wheel on its side",
                  [](MeshBuilder& b) { b.Cylinder(3, 2, Color::White(), {{0, 0, 0}, Quaternion::Euler(0, 0, 90)}, 16); },
                  {2, 6, 6}, true},
        ShapeCase{"mirrored box",
                  [](MeshBuilder& b) { b.Box({1, 1, 1}, Color::White(), {{}, {}, {-2, 1, 1}}); }, {2, 1, 1}, true},
        ShapeCase{"stretched and turned box",
                  [](MeshBuilder& b) { b.Box({1, 1, 1}, Color::White(), {{}, Quaternion::Euler(0, 90, 0), {4, 1, 2}}); },
                  {2, 1, 4}, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the spaces are
      // replaced. The names must also differ from each other.
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(MeshBuilderTest, ABoxWithFacesLeftOutKeepsTheOthersAsTheWholeBoxHasThem) {
  // The turn is about y only, so the bottom's normal still points straight down, which the last
  // check on the normals relies on.
  const engine::PartPose pose{{1, 2, 3}, Quaternion::Euler(0, 30, 0)};
  MeshBuilder whole, top_and_sides;
  whole.Box({4, 1, 6}, Color::White(), pose);
  top_and_sides.Box({4, 1, 6}, Color::White(), pose, engine::kBoxTop | engine::kBoxSides);
  const MeshData& all = whole.data();
  const MeshData& some = top_and_sides.data();
  // Five faces of two triangles each, three indices to a triangle: 30 in all.
  ASSERT_EQ(some.triangles.size(), 5u * 6);
  // Faces come in the order +x -x +y -y +z -z, four corners each: the bottom's are skipped.
  std::size_t kept = 0;
  for (std::size_t v = 0; v < all.vertices.size(); ++v) {
    // Corners 12 to 15 are the bottom's. From there on kept trails v by four, so corner 16 of the
    // whole box is compared with corner 12 of the partial one.
    if (v / 4 == 3) continue;
    ASSERT_LT(kept, some.vertices.size());
    EXPECT_TRUE(engine::Approximately(some.vertices[kept], all.vertices[v], 1e-6f)) << "corner " << v;
    EXPECT_TRUE(engine::Approximately(some.normals[kept], all.normals[v], 1e-6f)) << "corner " << v;
    EXPECT_EQ(some.uv[kept].x, all.uv[v].x);
    EXPECT_EQ(some.uv[kept].y, all.uv[v].y);
    ++kept;
  }
  // Catches surplus corners at the end, which the loop would never reach.
  EXPECT_EQ(kept, some.vertices.size());
  for (const Vector3& n : some.normals) EXPECT_GT(n.y, -0.5f) << "a bottom face was kept";

  MeshBuilder none;
  // A mask of 0 selects no face, and the result is an empty mesh.
  none.Box({1, 1, 1}, Color::White(), {}, 0);
  EXPECT_TRUE(none.data().triangles.empty());
}

TEST(MeshBuilderTest, PartsKeepTheirPlaceAndColour) {
  const Color body{0, 0, 1}, tyre{0.1f, 0.1f, 0.1f};
  MeshBuilder car;
  car.Box({18, 6, 38}, body, {{0, 4, 0}}).Cylinder(3, 2, tyre, {{9, 3, 12}, Quaternion::Euler(0, 0, 90)}, 8);
  const MeshData& d = car.data();
  ASSERT_EQ(d.vertices.size(), 24u + 2 * 9 + 2 * 10);  // box faces; sides; two caps
  // Parts are appended in the order of the calls, so the box owns the first 24 vertices and the
  // wheel the rest.
  for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(d.colors[i], body);
  for (std::size_t i = 24; i < d.vertices.size(); ++i) EXPECT_EQ(d.colors[i], tyre);
  const auto bounds = d.ComputeBounds();
  // The body spans x -9 to 9, y 1 to 7 and z -19 to 19. The wheel, lying along x, spans x 8 to 10
  // and y 0 to 6, so it sets the lowest y and the highest x.
  EXPECT_TRUE(engine::Approximately(bounds.min(), {-9, 0, -19}));
  EXPECT_TRUE(engine::Approximately(bounds.max(), {10, 7, 19}));

  // Adding a mesh tints its colours and moves it.
  MeshBuilder twice;
  twice.Add(d, {0.5f, 1, 1, 1}, {{0, 0, 100}});
  // The tint multiplies each channel. The body has no red to halve and stays as it was, while the
  // tyre's red at vertex 30 goes from 0.1 to 0.05.
  EXPECT_EQ(twice.data().colors[0], (Color{0, 0, 1}));
  EXPECT_EQ(twice.data().colors[30], (Color{0.05f, 0.1f, 0.1f}));
  EXPECT_TRUE(engine::Approximately(twice.data().ComputeBounds().center, bounds.center + Vector3{0, 0, 100}));
}

// Whether a mesh facing up covers the point (x, z), and the area it covers.
bool Covers(const MeshData& d, float x, float z) {
  for (std::size_t i = 0; i < d.triangles.size(); i += 3) {
    const Vector3 a = d.vertices[d.triangles[i]], b = d.vertices[d.triangles[i + 1]], c = d.vertices[d.triangles[i + 2]];
    // The sign tells on which side of the edge from p to q the point lies; 0 means on its line.
    // For an edge from (0, 0) to (1, 0), the point (0, 1) gives 1.
    const auto side = [x, z](Vector3 p, Vector3 q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    // Either sign will do, so the winding does not matter, and a point on an edge two triangles
    // share counts as covered.
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
  }
  return false;
}

// Overlapping triangles are counted twice. Covers cannot notice an overlap, so the test below
// needs both.
float Area(const MeshData& d) {
  float area = 0;
  for (std::size_t i = 0; i < d.triangles.size(); i += 3) {
    const Vector3 a = d.vertices[d.triangles[i]], b = d.vertices[d.triangles[i + 1]], c = d.vertices[d.triangles[i + 2]];
    area += Vector3::Cross(b - a, c - a).Magnitude() / 2;
  }
  return area;
}

TEST(MeshBuilderTest, AHoledPlaneCoversAllButItsHoleClampedToThePlane) {
  struct Case {
    const char* name;
    engine::Vector2 min, max;  // the hole asked for
    engine::Vector2 holeMin, holeMax;  // the hole made (empty: none)
  };
  // The plane spans x -5 to 5 and z -2 to 2, and the hole asked for is cut to that. A hole with no
  // width, or with its minimum above its maximum, leaves the plane whole.
  const Case cases[] = {
      {"inside", {-2, -1}, {3, 1.5f}, {-2, -1}, {3, 1.5f}},
      {"past two sides", {-8, -1}, {3, 9}, {-5, -1}, {3, 2}},
      {"the whole plane", {-9, -9}, {9, 9}, {-5, -2}, {5, 2}},
      {"empty", {1, 1}, {1, 1.5f}, {}, {}},
      {"upside down", {2, 1}, {-2, -1}, {}, {}},
  };
  for (const Case& c : cases) {
    MeshBuilder builder;
    builder.PlaneWithHole({10, 4}, c.min, c.max, Color{0.2f, 0.4f, 0.6f});
    const MeshData& d = builder.data();
    ASSERT_TRUE(d.Problem().empty()) << c.name << ": " << d.Problem();
    // For the first case the hole is 5 by 2.5, or 12.5, which leaves 27.5 of the plane's 40.
    const float hole = (c.holeMax.x - c.holeMin.x) * (c.holeMax.y - c.holeMin.y);
    EXPECT_NEAR(Area(d), 40 - hole, 1e-3f) << c.name << ": no overlaps";
    // The samples lie midway between tenths while the hole's edges lie on tenths. A sample on an
    // edge would count as covered and also as outside the hole, or be decided by rounding.
    for (float x = -4.95f; x < 5; x += 0.1f)
      for (float z = -1.95f; z < 2; z += 0.1f) {
        const bool inHole = x > c.holeMin.x && x < c.holeMax.x && z > c.holeMin.y && z < c.holeMax.y;
        ASSERT_EQ(Covers(d, x, z), !inHole) << c.name << " at " << x << ", " << z;
      }
    // The uv follows the position on the full plane, so a texture is not squeezed around the hole:
    // a vertex at x = 3 has u = 0.8.
    for (std::size_t i = 0; i < d.vertices.size(); ++i) {  // uv and colour as on a whole plane
      EXPECT_NEAR(d.uv[i].x, d.vertices[i].x / 10 + 0.5f, 1e-5f) << c.name;
      EXPECT_NEAR(d.uv[i].y, d.vertices[i].z / 4 + 0.5f, 1e-5f) << c.name;
      EXPECT_EQ(d.colors[i], (Color{0.2f, 0.4f, 0.6f})) << c.name;
    }
  }
}

TEST(MeshTest, MalformedDataIsRefusedAndTheOldDataKept) {
  engine::Log::SetEcho(false);
  auto mesh = engine::MakeBoxMesh();
  // Taken before the refusals, so that even one of them counting as a change is noticed.
  const auto revision = mesh->revision();
  const struct {
    const char* what;
    std::function<void(MeshData&)> spoil;
  } cases[] = {
      {"index past the vertices", [](MeshData& d) { d.triangles.back() = 999; }},
      {"indices not in threes", [](MeshData& d) { d.triangles.pop_back(); }},
      {"normals short", [](MeshData& d) { d.normals.pop_back(); }},
      {"colours short", [](MeshData& d) { d.colors.pop_back(); }},
      {"uv long", [](MeshData& d) { d.uv.push_back({}); }},
  };
  for (const auto& c : cases) {
    // Each case spoils a fresh copy of the good data, so just one rule is broken at a time.
    MeshData data = mesh->data();
    c.spoil(data);
    EXPECT_FALSE(data.Problem().empty()) << c.what;
    EXPECT_FALSE(mesh->SetData(data)) << c.what;
    EXPECT_EQ(mesh->vertexCount(), 24) << c.what;
    EXPECT_EQ(mesh->revision(), revision) << c.what;
  }
  EXPECT_TRUE(engine::Log::ContainsSubstring("Mesh Cube refused: a triangle index is past the vertices"));
  // Empty optional arrays are fine; normals can be made from the triangles.
  MeshData bare;
  bare.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  bare.triangles = {0, 1, 2};
  bare.RecalculateNormals();
  // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so this winding faces up.
  EXPECT_TRUE(engine::Approximately(bare.normals[0], {0, 1, 0}));
  EXPECT_TRUE(mesh->SetData(bare));
  // Exactly one step, for the one accepted change.
  EXPECT_EQ(mesh->revision(), revision + 1);
  EXPECT_EQ(mesh->triangleCount(), 1);
  engine::Log::SetEcho(true);
}

}  // namespace
