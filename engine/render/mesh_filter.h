#pragma once
// Holds the mesh that the object's mesh renderer draws.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  // A shared pointer to the mesh that counts its assignments (see changeCount).
  class MeshSlot {
   public:
    MeshSlot() = default;
    MeshSlot(const MeshSlot&) = default;
    MeshSlot& operator=(const MeshSlot& other) { return *this = other.mesh_; }
    MeshSlot& operator=(std::shared_ptr<Mesh> mesh) {
      mesh_ = std::move(mesh);
      ++changes_;
      return *this;
    }
    operator const std::shared_ptr<Mesh>&() const { return mesh_; }
    operator std::shared_ptr<const Mesh>() const { return mesh_; }
    const std::shared_ptr<Mesh>& shared() const { return mesh_; }
    Mesh* get() const { return mesh_.get(); }
    Mesh* operator->() const { return mesh_.get(); }
    Mesh& operator*() const { return *mesh_; }
    explicit operator bool() const { return mesh_ != nullptr; }

   private:
    std::shared_ptr<Mesh> mesh_;
  };

  MeshSlot mesh;  // shared between objects; nothing drawn when empty

  // Grows with every mesh assigned to any filter: unchanged, no filter holds another mesh.
  static std::uint64_t changeCount() { return changes_; }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  static inline std::uint64_t changes_ = 0;
};

}  // namespace engine
