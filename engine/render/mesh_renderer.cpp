/*
 * Manages a renderer's material, its world bounds and its place in the world's draw list. Material
 * changes and switching on or off all end in Changed, which counts them only for batched
 * renderers. The owns_material_ flag decides whether material() may hand out the current material
 * or must copy it first.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_registry.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  owns_material_ = false;
  Changed();
}

std::shared_ptr<Material> MeshRenderer::material() {
  if (!material_) {
    material_ = std::make_shared<Material>();
    owns_material_ = true;
  } else if (!owns_material_) {
    material_ = std::make_shared<Material>(*material_);
    material_->SetAssetName(material_->assetName() + " (Instance)");
    owns_material_ = true;
  } else {
    // Nothing was replaced, so this path skips Changed.
    return material_;
  }
  Changed();
  return material_;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  owns_material_ = material_ != nullptr;
  Changed();
}

Bounds MeshRenderer::bounds() const {
  const Transform& t = transform();
  auto filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return Bounds(t.position(), Vector3::Zero());
  const Bounds local = filter->mesh->bounds();
  // Starts at the centre, which is inside the box, then grows over all eight corners, since
  // rotation can make any of them the extreme. Bits pick the corner: 5 means hi.x, lo.y, hi.z.
  Bounds world(t.TransformPoint(local.center), Vector3::Zero());
  const Vector3 lo = local.min(), hi = local.max();
  for (int corner = 0; corner < 8; ++corner)
    world.Encapsulate(t.TransformPoint({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  return world;
}

void MeshRenderer::OnEnable() {
  on_ = true;
  Changed();
  if (!batched_) RenderRegistry::Of(gameObject().world()).meshRenderers.Add(SelfAs<MeshRenderer>().Lock());
}
void MeshRenderer::OnDisable() {
  on_ = false;
  Changed();
  RenderRegistry::Of(gameObject().world()).meshRenderers.Remove(this);
}

}  // namespace engine
