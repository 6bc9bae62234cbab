#pragma once
// Holds the mesh that the object's mesh renderer draws.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;  // shared between objects; nothing drawn when empty

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
