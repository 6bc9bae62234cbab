/*
 * Checks and measures mesh arrays and keeps them in meshes with unique ids. The constructor that
 * takes data goes through SetData, which validates the arrays, derives their bounds and then swaps
 * them in. Each accepted set raises the mesh's own revision and the count shared by all meshes; a
 * refused one changes neither.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

std::string MeshData::Problem() const {
  const std::size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n) return "normals do not match the vertices";
  if (!uv.empty() && uv.size() != n) return "uv do not match the vertices";
  if (!colors.empty() && colors.size() != n) return "colors do not match the vertices";
  if (triangles.size() % 3 != 0) return "triangle indices are not a multiple of 3";
  // With no vertices n is 0, so even index 0 is refused.
  for (std::uint32_t index : triangles)
    if (index >= n) return "a triangle index is past the vertices";
  return {};
}

Bounds MeshData::ComputeBounds() const {
  if (vertices.empty()) return {};
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

// A cross product is twice as long as its triangle's area, so summing the raw products weights
// each face by size. Triangles with an index past the vertices are skipped.
void MeshData::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::Zero());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) n = n.Normalized();
}

Mesh::Mesh(std::string name) : id_(NextMeshId()) { SetAssetName(std::move(name)); }

Mesh::Mesh(std::string name, MeshData data) : Mesh(std::move(name)) { SetData(std::move(data)); }

bool Mesh::SetData(MeshData data) {
  if (const std::string problem = data.Problem(); !problem.empty()) {
    Log::Error("Mesh " + assetName() + " refused: " + problem);
    return false;
  }
  // Measured before the move below hands the arrays over.
  bounds_ = data.ComputeBounds();
  data_ = std::move(data);
  ++revision_;
  changes_.fetch_add(1, std::memory_order_relaxed);
  return true;
}

}  // namespace engine
