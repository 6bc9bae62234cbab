// The walking people: one per character theme, about 10 units tall, facing +z.
#include <array>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/spawners/content_keys.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/template_parts.h"

using namespace template_parts;
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;

namespace {

enum class Headwear { Hair, Hood, PointedHat, Cap };

struct PersonStyle {
  Color top, legs, head;
  Headwear headwear;
  Color hat;
  bool longCoat = false;  // a cloak or robe down to the feet
};

// Character theme n is entry n - 1: ZEK, GREYVEIL, SPELLSHADE, REDCAP.
const std::array<PersonStyle, content_keys::kCharecterThemeCount> kStyles = {{
    {Color{0.25f, 0.6f, 0.3f}, Color{0.2f, 0.3f, 0.6f}, kSkin, Headwear::Hair, Color{0.15f, 0.1f, 0.08f}},
    {Color{0.5f, 0.52f, 0.55f}, Color{0.35f, 0.36f, 0.38f}, Color{0.88f, 0.84f, 0.8f}, Headwear::Hood,
     Color{0.42f, 0.44f, 0.47f}, true},
    {Color{0.42f, 0.2f, 0.6f}, Color{0.3f, 0.15f, 0.45f}, kSkin, Headwear::PointedHat, Color{0.25f, 0.1f, 0.4f}, true},
    {Color{0.95f, 0.95f, 0.95f}, Color{0.45f, 0.3f, 0.2f}, kSkin, Headwear::Cap, Color{0.85f, 0.12f, 0.12f}},
}};

std::shared_ptr<engine::Mesh> PersonMesh(const PersonStyle& style, const std::string& name) {
  MeshBuilder mesh;
  if (style.longCoat) {
    mesh.Cylinder(2, 6, style.top, {{0, 3, 0}}, 12, 1.4f);
  } else {
    mesh.Box({1.2f, 4, 1.2f}, style.legs, {{-0.8f, 2, 0}}).Box({1.2f, 4, 1.2f}, style.legs, {{0.8f, 2, 0}});
  }
  mesh.Box({3.2f, 3.5f, 1.8f}, style.top, {{0, 5.75f, 0}})
      .Box({0.9f, 3.2f, 0.9f}, style.top, {{-2.1f, 5.6f, 0}})
      .Box({0.9f, 3.2f, 0.9f}, style.top, {{2.1f, 5.6f, 0}})
      .Box({2.2f, 2.2f, 2.2f}, style.head, {{0, 8.7f, 0}});
  switch (style.headwear) {
    case Headwear::Hair: mesh.Box({2.4f, 0.8f, 2.4f}, style.hat, {{0, 10, -0.1f}}); break;
    case Headwear::Hood: mesh.Box({2.8f, 2.8f, 2.8f}, style.hat, {{0, 8.9f, -0.4f}}); break;
    case Headwear::PointedHat:
      mesh.Cylinder(2, 0.4f, style.hat, {{0, 9.9f, 0}}, 12).Cylinder(1.3f, 3, style.hat, {{0, 11.6f, 0}}, 12, 0);
      break;
    case Headwear::Cap:
      mesh.Cylinder(1.25f, 0.8f, style.hat, {{0, 10.1f, 0}}, 12).Box({2.4f, 0.2f, 1.4f}, style.hat, {{0, 9.8f, 1.5f}});
      break;
  }
  return mesh.BuildMesh(name);
}

void BuildPerson(engine::GameObject& person, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material) {
  Tagged(person, "MovingObstacle");
  auto& body = Child(person, "Body");  // the walking animation moves this part
  Looks(body, std::move(mesh), std::move(material));
  Collider(person, {4, 10, 4}, {0, 5, 0}, true);
  auto rigidbody = person.AddComponent<engine::Rigidbody>();
  rigidbody->useGravity = false;
  rigidbody->mass = 2;
  rigidbody->drag = 0.5f;
  person.AddComponent<MovingObstacleController>();
}

}  // namespace

void RegisterCharecterTemplates(engine::World& world) {
  auto material = Paint("Charecter");
  for (int theme = 1; theme <= content_keys::kCharecterThemeCount; ++theme) {
    auto mesh = PersonMesh(kStyles[static_cast<std::size_t>(theme - 1)], content_keys::Charecter(theme));
    RegisterTemplate(world, content_keys::Charecter(theme), "Charecter", {content_keys::kCharectersLabel},
                     [mesh, material](engine::GameObject& person) { BuildPerson(person, mesh, material); });
  }
}
