#pragma once
// Draws the object's mesh filter mesh with a material.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  // The material as assigned, possibly shared with other renderers.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: the first read after a shared one was assigned makes a
  // copy of it, so changing it (a fade, say) touches no other object. Never empty.
  std::shared_ptr<Material> material();
  // Assigns a material as this renderer's own; later reads do not copy it.
  void SetMaterial(std::shared_ptr<Material> material);

  // The world-space box around the drawn mesh; a zero box at the object without a mesh.
  Bounds bounds() const;

  // Grows whenever a renderer drawn by a static batch gets another material or is switched
  // on or off (its OnEnable / OnDisable, also when it or its object is destroyed): unchanged,
  // every batched renderer whose OnEnable came draws as it did.
  static std::uint64_t batchedChangeCount() { return batched_changes_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class StaticBatching;
  std::shared_ptr<Material> material_;
  bool owns_material_ = false;
  bool batched_ = false;  // drawn by a static batch, so left out of the draw list
  bool on_ = false;       // OnEnable came, and no OnDisable since
  void Changed() {
    if (batched_) ++batched_changes_;
  }
  static inline std::uint64_t batched_changes_ = 0;
};

}  // namespace engine
