/*
 * Supplies the steps that template builders are made of: adding a child, giving an object its
 * looks, collider, tag and layer, and entering the finished builder in the catalogue. The
 * functions keep no state of their own and work on the object or world passed in.
 */
#include "game/scenes/templates/template_parts.h"

#include "engine/content/content_catalogue.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace template_parts {

engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector3 local) {
  auto child = parent.world().CreateGameObject(std::move(name), &parent.transform());
  // Set after the child has its parent, so the position counts from the parent and not from the
  // world's origin.
  child->transform().SetLocalPosition(local);
  return *child;
}

void Looks(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  object.AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

engine::BoxCollider& Collider(engine::GameObject& object, engine::Vector3 size, engine::Vector3 center, bool trigger) {
  auto collider = object.AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  collider->SetCenter(center);
  collider->isTrigger = trigger;
  return *collider;
}

void Tagged(engine::GameObject& object, std::string tag, const char* layer) {
  object.SetTag(std::move(tag));
  object.SetLayer(engine::LayerMask::NameToLayer(layer));
}

// The default white multiplies by 1 and leaves the mesh's own colours as they are.
std::shared_ptr<engine::Material> Paint(std::string name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(std::move(name));
  material->color = color;
  return material;
}

// build outlives this call, so it must own what it captures or hold it by shared pointer; a
// reference to a caller's local would dangle.
void RegisterTemplate(engine::World& world, const std::string& key, std::string name, std::vector<std::string> labels,
                      engine::Template::Builder build) {
  engine::ContentCatalogue::Of(world).Register(key, std::move(labels),
                                               std::make_shared<engine::Template>(std::move(name), std::move(build)));
}

}  // namespace template_parts
