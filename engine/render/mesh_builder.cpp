/*
 * Generates boxes, cylinders, cones and planes as triangle arrays and merges them into one mesh.
 * Each shape fills a temporary Part in its own local space, then passes it to Add, which applies
 * the pose and appends it to data_. The colour is already in the part's vertices, so shapes pass a
 * white tint. BuildMesh turns what has gathered into a Mesh.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace engine {
namespace {
// Starts a part: a fresh MeshData with colours.
struct Part {
  MeshData data;
  // The returned index counts from the start of this part; Add shifts it to its place in the whole
  // mesh.
  std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
    data.vertices.push_back(position);
    data.normals.push_back(normal);
    data.uv.push_back(uv);
    data.colors.push_back(color);
    return static_cast<std::uint32_t>(data.vertices.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { data.triangles.insert(data.triangles.end(), {a, b, c}); }
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

MeshBuilder& MeshBuilder::Box(Vector3 size, Color color, const PartPose& pose, unsigned faces) {
  Part part;
  const Vector3 half = size * 0.5f;
  // The order must match the bits of BoxFaces: kBoxFront is 16, or 1 << 4, and picks entry 4, {0,
  // 0, 1}.
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int face = 0; face < 6; ++face) {
    if (!(faces & (1u << face))) continue;
    const Vector3& n = normals[face];
    // u x v = n, so the corners below wind counter-clockwise seen from outside.
    const Vector3 v = n.y > 0.5f ? Vector3{0, 0, -1} : n.y < -0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Vector3 u = Vector3::Cross(v, n);
    // For size {2, 4, 6} the +x face gets c = {1, 0, 0}, du = {0, 0, -3} and dv = {0, 2, 0}, so
    // its first corner is {1, -2, 3}.
    const Vector3 c = Vector3::Scale(n, half);
    const Vector3 du = Vector3::Scale(u, half), dv = Vector3::Scale(v, half);
    const auto a = part.Vertex(c - du - dv, n, {0, 0}, color);
    const auto b = part.Vertex(c + du - dv, n, {1, 0}, color);
    const auto d = part.Vertex(c + du + dv, n, {1, 1}, color);
    const auto e = part.Vertex(c - du + dv, n, {0, 1}, color);
    part.Triangle(a, b, d);
    part.Triangle(a, d, e);
  }
  return Add(part.data, Color::White(), pose);
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, Color color, const PartPose& pose, int sides,
                                   float top_radius) {
  sides = std::max(3, sides);
  const float r0 = std::max(0.0f, radius), r1 = top_radius < 0 ? r0 : top_radius;
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  Part part;
  std::vector<std::uint32_t> bottom, top;
  // One column more than sides: the last lies on the first but has u = 1 instead of 0, so the
  // texture does not run backwards across the closing side.
  for (int i = 0; i <= sides; ++i) {
    const float t = static_cast<float>(i) / sides;
    const float angle = t * 2 * std::numbers::pi_v<float>;
    const float c = std::cos(angle), s = std::sin(angle);
    // Perpendicular to the slope of the side. With radius 3, top radius 0 and height 4, angle 0
    // gives {4, 3, 0}, normalised to {0.8, 0.6, 0}; equal radii give a level normal.
    const Vector3 n = Vector3{c * height, r0 - r1, s * height}.Normalized();
    bottom.push_back(part.Vertex({c * r0, y0, s * r0}, n, {t, 0}, color));
    top.push_back(part.Vertex({c * r1, y1, s * r1}, n, {t, 1}, color));
  }
  for (int i = 0; i < sides; ++i) {
    part.Triangle(bottom[i], top[i], bottom[i + 1]);
    part.Triangle(bottom[i + 1], top[i], top[i + 1]);
  }
  // Caps have vertices of their own because their normals point along y, which keeps the rim a
  // hard edge. A radius of 0, as at a cone's tip, gets no cap.
  const auto cap = [&](float r, float y, float ny) {
    if (r <= 0) return;
    const auto centre = part.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}, color);
    std::vector<std::uint32_t> ring;
    for (int i = 0; i <= sides; ++i) {
      const float angle = static_cast<float>(i) / sides * 2 * std::numbers::pi_v<float>;
      const float c = std::cos(angle), s = std::sin(angle);
      ring.push_back(part.Vertex({c * r, y, s * r}, {0, ny, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}, color));
    }
    for (int i = 0; i < sides; ++i) {
      // Growing angles turn from +x towards +z, which faces down, so the upper cap swaps its ring
      // vertices.
      if (ny > 0) part.Triangle(centre, ring[i + 1], ring[i]);
      else part.Triangle(centre, ring[i], ring[i + 1]);
    }
  };
  cap(r1, y1, 1);
  cap(r0, y0, -1);
  return Add(part.data, Color::White(), pose);
}

MeshBuilder& MeshBuilder::Plane(Vector2 size, Color color, const PartPose& pose, int subdivisions) {
  const int n = std::max(1, subdivisions);
  Part part;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
      part.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v}, color);
    }
  // Relies on the vertices being added row by row along x: with n = 2 a row holds 3 vertices, so
  // at(1, 2) is 7.
  const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      part.Triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
      part.Triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
    }
  return Add(part.data, Color::White(), pose);
}

MeshBuilder& MeshBuilder::PlaneWithHole(Vector2 size, Vector2 hole_min, Vector2 hole_max, Color color,
                                        const PartPose& pose) {
  const float half_x = size.x / 2, half_z = size.y / 2;
  const float x0 = std::clamp(hole_min.x, -half_x, half_x), x1 = std::clamp(hole_max.x, -half_x, half_x);
  const float z0 = std::clamp(hole_min.y, -half_z, half_z), z1 = std::clamp(hole_max.y, -half_z, half_z);
  // Also catches a hole wholly outside the plane: at width 10, x from 6 to 8 clamps to 5 and 5. A
  // reversed hole ends here too.
  if (!(x0 < x1 && z0 < z1)) return Plane(size, color, pose);
  // Outer corners then inner ones, counter-clockwise seen from above. Each outer side stays one
  // edge, as on the whole plane, so the plane's outline is drawn exactly as before.
  const float xs[8] = {-half_x, half_x, half_x, -half_x, x0, x1, x1, x0};
  const float zs[8] = {-half_z, -half_z, half_z, half_z, z0, z0, z1, z1};
  Part part;
  for (int i = 0; i < 8; ++i) {
    const float u = size.x != 0 ? xs[i] / size.x + 0.5f : 0, v = size.y != 0 ? zs[i] / size.y + 0.5f : 0;
    part.Vertex({xs[i], 0, zs[i]}, {0, 1, 0}, {u, v}, color);
  }
  // Orders the corners by the sign of the area so that the triangle faces up. If the hole touches
  // an edge, as with x0 = -half_x, that side's two triangles have no area and are dropped, leaving
  // 6.
  const auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const float up = (zs[b] - zs[a]) * (xs[c] - xs[a]) - (xs[b] - xs[a]) * (zs[c] - zs[a]);  // y of (b-a) x (c-a)
    if (up > 0) part.Triangle(a, b, c);
    else if (up < 0) part.Triangle(a, c, b);  // none for a side squeezed to nothing
  };
  for (std::uint32_t i = 0; i < 4; ++i) {  // one side: outer i to i+1, inner i+1 to i
    const std::uint32_t next = (i + 1) % 4;
    face(i, next, 4 + next);
    face(i, 4 + next, 4 + i);
  }
  return Add(part.data, Color::White(), pose);
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, Color tint, const PartPose& pose) {
  if (const std::string problem = part.Problem(); !problem.empty()) {
    Log::Error("Mesh part left out: " + problem);
    return *this;
  }
  // Read before anything is appended: with 24 vertices already present, the part's index 0 becomes
  // 24.
  const auto base = static_cast<std::uint32_t>(data_.vertices.size());
  const Vector3 s = pose.scale;
  const auto safe = [](float f) { return std::abs(f) < 1e-6f ? 1e-6f : f; };
  // Normals scale by the inverse to stay perpendicular to a stretched surface: under scale {2, 1,
  // 1} a slope along {1, -1, 0} becomes {2, -1, 0}, and its normal {1, 1, 0} becomes {0.5, 1, 0}.
  // Scales near 0 count as 1e-6 here to avoid dividing by zero.
  const Vector3 inverse_scale{1 / safe(s.x), 1 / safe(s.y), 1 / safe(s.z)};
  for (std::size_t i = 0; i < part.vertices.size(); ++i) {
    data_.vertices.push_back(pose.position + pose.rotation * Vector3::Scale(part.vertices[i], s));
    // Missing normals, uv and colours get defaults, so data_ keeps one of each per vertex whatever
    // mix of parts is added.
    const Vector3 n = part.normals.empty() ? Vector3::Up() : part.normals[i];
    data_.normals.push_back((pose.rotation * Vector3::Scale(n, inverse_scale)).Normalized());
    data_.uv.push_back(part.uv.empty() ? Vector2{} : part.uv[i]);
    data_.colors.push_back(Multiply(part.colors.empty() ? Color::White() : part.colors[i], tint));
  }
  // A mirroring scale turns the triangles inside out; wind them the other way.
  const bool mirrored = s.x * s.y * s.z < 0;
  for (std::size_t i = 0; i + 2 < part.triangles.size(); i += 3) {
    const std::uint32_t a = part.triangles[i], b = part.triangles[i + 1], c = part.triangles[i + 2];
    if (mirrored) data_.triangles.insert(data_.triangles.end(), {base + a, base + c, base + b});
    else data_.triangles.insert(data_.triangles.end(), {base + a, base + b, base + c});
  }
  return *this;
}

// Copies data_, so the builder can take more parts afterwards without changing this mesh.
std::shared_ptr<Mesh> MeshBuilder::BuildMesh(std::string name) const { return std::make_shared<Mesh>(std::move(name), data_); }

std::shared_ptr<Mesh> MakeBoxMesh(Vector3 size, std::string name) { return MeshBuilder().Box(size).BuildMesh(std::move(name)); }

std::shared_ptr<Mesh> MakePlaneMesh(Vector2 size, std::string name) {
  // Ten subdivisions a side make 121 vertices and 200 triangles.
  return MeshBuilder().Plane(size, Color::White(), {}, 10).BuildMesh(std::move(name));
}

std::shared_ptr<Mesh> MakeCylinderMesh(float radius, float height, int sides, std::string name) {
  return MeshBuilder().Cylinder(radius, height, Color::White(), {}, sides).BuildMesh(std::move(name));
}

}  // namespace engine
