// The walking people: one per character theme, about 10 units tall, facing +z, each with a
// body that bobs, legs and arms on hip and shoulder pivots, a walk animator and a throw pose.
//   1 a jogger in a green track top with a sweatband;   2 a charcoal cloak with a deep hood and a silver sash;
//   3 a purple robe, a broad-brimmed pointed hat, a beard and a staff;
//   4 a kid in a red cap with a peak and an orange backpack.
// From above (the play camera) they read by their heads: brown hair, dark hood, purple cone,
// red cap and backpack. The jogger and the kid hop as they turn at a path end.
#include <array>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/scenes/templates/charecter_motion.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/template_parts.h"
#include "game/spawners/content_keys.h"

using namespace template_parts;
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace {

enum class Look { Jogger, Cloak, Robe, Kid };

struct PersonStyle {
  Look look;
  Color top, legs, head, hat, accent;
  MovingObstacleController::PathEndAnimation pathEnd;
};

constexpr Color kShoe{0.95f, 0.95f, 0.95f};
constexpr Color kBoot{0.22f, 0.16f, 0.12f};
using PathEnd = MovingObstacleController::PathEndAnimation;

// Character theme n is entry n - 1.
const std::array<PersonStyle, content_keys::kCharecterThemeCount> kStyles = {{
    {Look::Jogger, {0.2f, 0.72f, 0.3f}, {0.15f, 0.2f, 0.45f}, kSkin, {0.35f, 0.2f, 0.1f}, {0.95f, 0.95f, 0.95f},
     PathEnd::Jump},
    {Look::Cloak, {0.3f, 0.32f, 0.37f}, {0.22f, 0.23f, 0.27f}, {0.9f, 0.86f, 0.82f}, {0.22f, 0.23f, 0.27f},
     {0.78f, 0.8f, 0.84f}, PathEnd::Normal},
    {Look::Robe, {0.42f, 0.18f, 0.62f}, {0.3f, 0.12f, 0.45f}, kSkin, {0.3f, 0.1f, 0.48f}, {0.98f, 0.8f, 0.2f},
     PathEnd::Normal},
    {Look::Kid, {0.96f, 0.96f, 0.96f}, {0.25f, 0.4f, 0.7f}, kSkin, {0.88f, 0.12f, 0.12f}, {1.0f, 0.55f, 0.1f},
     PathEnd::Jump},
}};

bool Robed(const PersonStyle& style) { return style.look == Look::Cloak || style.look == Look::Robe; }

// Pivots in the person's space: hips at y 4, shoulders at y 7.3.
constexpr float kHipY = 4, kHipX = 0.8f, kShoulderY = 7.3f, kShoulderX = 2.1f;

struct PersonMeshes {
  std::shared_ptr<engine::Mesh> body, leg, leftArm, rightArm;  // leg empty for robed people
};

void Headwear(MeshBuilder& mesh, const PersonStyle& style) {
  switch (style.look) {
    case Look::Jogger:
      mesh.Box({2.4f, 0.9f, 2.4f}, style.hat, {{0, 10.1f, -0.1f}})
          .Box({1.2f, 0.6f, 0.8f}, style.hat, {{0, 10.6f, 0.3f}})       // a tuft
          .Box({2.35f, 0.45f, 2.35f}, style.accent, {{0, 9.45f, 0}});  // the sweatband
      return;
    case Look::Cloak:
      mesh.Box({2.9f, 3, 2.9f}, style.hat, {{0, 9, -0.35f}}).Cylinder(0.9f, 1.6f, style.hat, {{0, 10.6f, -1.2f}}, 8, 0);
      return;
    case Look::Robe:
      mesh.Box({2.3f, 1.3f, 0.6f}, Color{0.92f, 0.92f, 0.9f}, {{0, 7.9f, 1.1f}})  // the beard
          .Cylinder(2.3f, 0.35f, style.hat, {{0, 9.9f, 0}}, 16)
          .Cylinder(1.3f, 3.4f, style.hat, {{0, 11.75f, -0.2f}, Quaternion::Euler(-8, 0, 0)}, 16, 0)
          .Cylinder(1.32f, 0.35f, style.accent, {{0, 10.25f, 0}}, 16);
      return;
    case Look::Kid:
      mesh.Cylinder(1.25f, 0.9f, style.hat, {{0, 10.15f, 0}}, 14)
          .Box({2.3f, 0.25f, 1.6f}, style.hat, {{0, 9.75f, 1.6f}})                // the peak
          .Box({2.6f, 3, 1.3f}, style.accent, {{0, 5.9f, -1.5f}})                 // the backpack
          .Box({2.2f, 0.4f, 0.3f}, Color{0.2f, 0.2f, 0.22f}, {{0, 7.2f, 0.95f}});  // the straps' buckle
      return;
  }
}

PersonMeshes MakeMeshes(const PersonStyle& style, const std::string& name) {
  PersonMeshes meshes;
  MeshBuilder body;
  if (Robed(style)) {
    body.Cylinder(2.1f, 6.6f, style.top, {{0, 3.3f, 0}}, 14, 1.45f)
        .Box({3.4f, 0.5f, 2.1f}, style.accent, {{0, 5.2f, 0}});  // a sash
  } else {
    body.Box({3.2f, 1, 1.8f}, style.legs, {{0, 4.3f, 0}});  // the seat of the trousers
  }
  body.Box({3.2f, 3.4f, 1.8f}, style.top, {{0, 5.9f, 0}})
      .Box({2.2f, 2.2f, 2.2f}, style.head, {{0, 8.7f, 0}})
      .Box({0.3f, 0.4f, 0.1f}, Color{0.1f, 0.1f, 0.12f}, {{-0.5f, 8.9f, 1.1f}})  // eyes
      .Box({0.3f, 0.4f, 0.1f}, Color{0.1f, 0.1f, 0.12f}, {{0.5f, 8.9f, 1.1f}});
  if (style.look == Look::Jogger) body.Box({0.5f, 3.3f, 0.1f}, style.accent, {{0, 5.9f, 0.92f}});  // the stripe
  Headwear(body, style);
  meshes.body = body.BuildMesh(name + "Body");

  if (!Robed(style)) {
    meshes.leg = MeshBuilder()
                     .Box({1.2f, 3.6f, 1.2f}, style.legs, {{0, -1.8f, 0}})
                     .Box({1.3f, 0.6f, 1.9f}, style.look == Look::Kid ? kBoot : kShoe, {{0, -3.7f, 0.3f}})
                     .BuildMesh(name + "Leg");
  }
  const auto arm = [&](bool right) {
    MeshBuilder mesh;
    mesh.Box({0.9f, 3, 0.9f}, style.top, {{0, -1.5f, 0}}).Box({0.8f, 0.8f, 0.8f}, style.head, {{0, -3.3f, 0}});
    if (right && style.look == Look::Robe)  // the staff, held upright in the right hand
      mesh.Cylinder(0.22f, 8.5f, Color{0.45f, 0.3f, 0.16f}, {{0, -2.8f, 0.5f}}, 8)
          .Box({0.7f, 0.7f, 0.7f}, style.accent, {{0, 1.6f, 0.5f}, Quaternion::Euler(45, 0, 45)});
    return mesh.BuildMesh(name + (right ? "RightArm" : "LeftArm"));
  };
  meshes.leftArm = arm(false);
  meshes.rightArm = arm(true);
  return meshes;
}

engine::Ref<engine::Transform> Limb(engine::GameObject& body, const std::string& name, Vector3 pivot,
                                    std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  if (!mesh) return {};
  auto& limb = Child(body, name, pivot);
  Looks(limb, std::move(mesh), std::move(material));
  return limb.transform().SelfAs<engine::Transform>();
}

void BuildPerson(engine::GameObject& person, const PersonStyle& style, const PersonMeshes& meshes,
                 const std::shared_ptr<engine::Material>& material) {
  Tagged(person, "MovingObstacle");
  auto& body = Child(person, "Body");
  Looks(body, meshes.body, material);
  CharecterLimbs limbs;
  limbs.body = body.transform().SelfAs<engine::Transform>();
  limbs.leftLeg = Limb(body, "LeftLeg", {-kHipX, kHipY, 0}, meshes.leg, material);
  limbs.rightLeg = Limb(body, "RightLeg", {kHipX, kHipY, 0}, meshes.leg, material);
  limbs.leftArm = Limb(body, "LeftArm", {-kShoulderX, kShoulderY, 0}, meshes.leftArm, material);
  limbs.rightArm = Limb(body, "RightArm", {kShoulderX, kShoulderY, 0}, meshes.rightArm, material);
  if (Robed(style)) limbs.armSwing = 15;  // a slow, stately walk
  if (style.look == Look::Jogger) limbs.armSwing = 40;
  AddWalkAnimator(limbs);
  person.AddComponent<CharecterThrowPose>()->limbs = limbs;

  Collider(person, {4, 10, 4}, {0, 5, 0}, true);
  auto rigidbody = person.AddComponent<engine::Rigidbody>();
  rigidbody->useGravity = false;
  rigidbody->mass = 0.7f;  // kilograms: the throw lifts the person about 50 units and carries it about 60
  rigidbody->drag = 0.5f;
  person.AddComponent<MovingObstacleController>()->Set_PathEndAnimation(style.pathEnd);
}

}  // namespace

void RegisterCharecterTemplates(engine::World& world) {
  auto material = Paint("Charecter");
  for (int theme = 1; theme <= content_keys::kCharecterThemeCount; ++theme) {
    const PersonStyle& style = kStyles[static_cast<std::size_t>(theme - 1)];
    const PersonMeshes meshes = MakeMeshes(style, content_keys::Charecter(theme));
    RegisterTemplate(world, content_keys::Charecter(theme), "Charecter", {content_keys::kCharectersLabel},
                     [&style, meshes, material](engine::GameObject& person) {
                       BuildPerson(person, style, meshes, material);
                     });
  }
}
