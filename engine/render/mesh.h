#pragma once
// Triangle meshes: positions, normals, texture coordinates, vertex colours and indices.
// Triangles wind counter-clockwise seen from the side their normal points to.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

// The arrays of a mesh. normals, uv and colors are either empty or one per vertex.
struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;  // multiplied with the material colour; white when empty
  std::vector<std::uint32_t> triangles;  // three indices per triangle

  // Empty when the arrays fit together, else what is wrong.
  std::string Problem() const;
  Bounds ComputeBounds() const;
  // Normals from the triangles, each vertex the area-weighted mean of its faces.
  void RecalculateNormals();
};

class Mesh final : public Asset {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(std::string name, MeshData data);

  const MeshData& data() const { return data_; }
  // Replaces the arrays; data that does not fit together is refused (logged, false) and
  // the mesh keeps what it had.
  bool SetData(MeshData data);
  // Object-space box around the vertices.
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return static_cast<int>(data_.vertices.size()); }
  int triangleCount() const { return static_cast<int>(data_.triangles.size() / 3); }

  // Unique per mesh; the revision rises with every SetData (the renderer uploads again).
  std::uint64_t id() const { return id_; }
  std::uint32_t revision() const { return revision_; }
  // Grows with every SetData of any mesh, in any thread: unchanged, no mesh has new data.
  static std::uint64_t changeCount() { return changes_.load(std::memory_order_relaxed); }

 private:
  MeshData data_;
  Bounds bounds_;
  std::uint64_t id_;
  std::uint32_t revision_ = 0;
  static inline std::atomic<std::uint64_t> changes_ = 0;
};

}  // namespace engine
