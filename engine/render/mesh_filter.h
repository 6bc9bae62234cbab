#pragma once
// Holds the mesh that the object's mesh renderer draws.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  // A shared pointer to the mesh that counts its assignments (see batchedChangeCount).
  class MeshSlot {
   public:
    MeshSlot() = default;
    MeshSlot(const MeshSlot& other) : mesh_(other.mesh_) {}  // a copy is in no batch
    MeshSlot& operator=(const MeshSlot& other) { return *this = other.mesh_; }
    MeshSlot& operator=(std::shared_ptr<Mesh> mesh) {
      mesh_ = std::move(mesh);
      if (batch_members_ > 0) ++batched_changes_;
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
    friend class MeshFilter;
    friend class StaticBatching;
    std::shared_ptr<Mesh> mesh_;
    std::uint32_t batch_members_ = 0;  // static batch members baked from this filter's mesh
  };

  MeshSlot mesh;  // shared between objects; nothing drawn when empty

  // Grows with every mesh assigned to, and every destroy of, a filter that static batch
  // members were baked from: unchanged, each such filter awake then holds its mesh still.
  static std::uint64_t batchedChangeCount() { return batched_changes_; }

 protected:
  void Awake() override { awake_ = true; }
  void OnDestroy() override {
    if (mesh.batch_members_ > 0) ++batched_changes_;
  }
  bool WantsUpdate() const override { return false; }

 private:
  friend class StaticBatching;
  bool awake_ = false;  // Awake came: a destroy calls OnDestroy
  static inline std::uint64_t batched_changes_ = 0;
};

}  // namespace engine
