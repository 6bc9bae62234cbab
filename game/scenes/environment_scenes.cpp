// The four environment scenes: the play camera with its fitter, the level builder with the
// lot, block and fence planes, the containers of spawned objects, the scenery parts it moves
// around the lot, the exit barrier, street lamps and rain where the scene has them. The board
// itself is built by the level builder when the scene starts.
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fitter.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "game/base/game_enums.h"
#include "game/gameplay/gameplay_hooks.h"
#include "game/screens/screen_hooks.h"
#include "game/themes/theme_hooks.h"
#include "game/audio/haptic_sound_controller.h"
#include "game/gameplay/barricade_arm_movement.h"
#include "game/gameplay/barricade_collider_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/get_car.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/road_controller.h"
#include "game/gameplay/rotate_z.h"
#include "game/gameplay/street_lamps.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/scenes/environment_extras.h"
#include "game/scenes/environment_looks.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/road_textures.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/templates/template_parts.h"

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Ref;
using engine::Vector3;
using scene_parts::Object;

namespace {

// The camera looks down at 60 degrees and 10 degrees to the left from the right of the lot;
// the level builder sets its x and field of view for every lot.
constexpr Vector3 kCameraPosition{96, 956, -544};
constexpr Vector3 kCameraAngles{60, -10, 0};

constexpr float kPlaneThickness = 0.02f;  // collider height of the lot and block planes
constexpr float kBlockY = -4.3f;          // the block plane lies just under the lot and road
constexpr float kFenceY = -4.6f;
constexpr float kGroundY = -4.9f;

void Looks(GameObject& object, std::shared_ptr<engine::Mesh> mesh, const std::string& material) {
  template_parts::Looks(object, std::move(mesh), template_parts::Paint(material));
}

// A flat 10 by 10 plane (scaled by the builder) with a collider of the same size.
Ref<GameObject> Plane(engine::World& world, const std::string& name, float y, std::shared_ptr<engine::Mesh> mesh,
                      bool collider) {
  auto plane = Object(world, name);
  plane->transform().SetPosition({0, y, 0});
  plane->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  Looks(*plane, std::move(mesh), name);
  if (collider) template_parts::Collider(*plane, {10, kPlaneThickness, 10}, {});
  return plane;
}

// Cuts what the plane above (the cover, a 10 by 10 mesh, unturned) hides out of this flat
// plane's mesh, so hidden ground is not drawn. The hole is inset by a margin so this plane
// still runs under the cover's edges. The builder scales the planes for each lot, so the hole
// follows both planes' scale and position, rebuilt after every frame's updates that moved them.
class CoveredPlane final : public engine::Component {
 public:
  Ref<GameObject> cover;
  engine::Vector2 size;  // of this plane's own mesh, x by z
  Color color;
  std::string meshName;

  static constexpr float kMarginShare = 0.02f;  // of the cover's smaller side
  static constexpr float kMinMargin = 4;        // world units

 protected:
  void LateUpdate() override { Refit(); }

 private:
  void Refit() {
    if (!cover) return;
    const auto& own = gameObject().transform();
    const auto& top = cover->transform();
    const Vector3 ownScale = own.localScale(), ownAt = own.position();
    const Vector3 coverScale = top.localScale(), coverAt = top.position();
    if (built_ && ownScale == ownScale_ && ownAt == ownAt_ && coverScale == coverScale_ && coverAt == coverAt_) return;
    built_ = true;
    ownScale_ = ownScale, ownAt_ = ownAt, coverScale_ = coverScale, coverAt_ = coverAt;
    const float halfX = 5 * std::abs(coverScale.x), halfZ = 5 * std::abs(coverScale.z);
    const float margin = std::max(kMinMargin, kMarginShare * 2 * std::min(halfX, halfZ));
    const auto local = [](float world, float at, float scale) { return (world - at) / scale; };
    MeshBuilder mesh;
    if (ownScale.x == 0 || ownScale.z == 0) {
      mesh.Plane(size, color);
    } else {
      const float ax = local(coverAt.x - halfX + margin, ownAt.x, ownScale.x);
      const float bx = local(coverAt.x + halfX - margin, ownAt.x, ownScale.x);
      const float az = local(coverAt.z - halfZ + margin, ownAt.z, ownScale.z);
      const float bz = local(coverAt.z + halfZ - margin, ownAt.z, ownScale.z);
      mesh.PlaneWithHole(size, {std::min(ax, bx), std::min(az, bz)}, {std::max(ax, bx), std::max(az, bz)}, color);
    }
    if (auto filter = gameObject().GetComponent<engine::MeshFilter>()) filter->mesh = mesh.BuildMesh(meshName);
  }

  bool built_ = false;
  Vector3 ownScale_, ownAt_, coverScale_, coverAt_;
};

void Cover(const Ref<GameObject>& plane, const Ref<GameObject>& cover, engine::Vector2 size, Color color,
           const std::string& meshName) {
  auto covered = plane->AddComponent<CoveredPlane>();
  covered->cover = cover;
  covered->size = size;
  covered->color = color;
  covered->meshName = meshName;
}

// The lot's painted frame floats this far above the lot (world units; the lot's y scale is 1):
// seen from the play camera about 1100 away, anything nearer the lot fights it for depth.
constexpr float kLotPaintLift = 0.25f;

std::shared_ptr<engine::Mesh> LotMesh(const environment_looks::Look& look) {
  MeshBuilder mesh;
  mesh.Plane({10, 10}, look.lot);
  for (float side : {-4.9f, 4.9f}) {  // a painted frame just inside the lot's edge
    mesh.Plane({0.12f, 9.9f}, look.lotLines, {{side, kLotPaintLift, 0}});
    mesh.Plane({9.9f, 0.12f}, look.lotLines, {{0, kLotPaintLift, side}});
  }
  return mesh.BuildMesh("Lot");
}

Ref<GameObject> ParkingSign(engine::World& world) {
  auto sign = Object(world, "ParkingSign");
  Looks(*sign,
        MeshBuilder()
            .Cylinder(0.5f, 16, template_parts::kChrome, {{0, 8, 0}}, 8)
            .Box({8, 8, 0.6f}, Color{0.1f, 0.3f, 0.8f}, {{0, 19, 0}})
            .Box({1.4f, 5.6f, 0.2f}, Color::White(), {{-1.6f, 19, -0.4f}})
            .Box({3, 1.2f, 0.2f}, Color::White(), {{-0.2f, 21.2f, -0.4f}})
            .Box({3, 1.2f, 0.2f}, Color::White(), {{-0.2f, 18.8f, -0.4f}})
            .Box({1.2f, 3.6f, 0.2f}, Color::White(), {{1.2f, 20, -0.4f}})
            .BuildMesh("ParkingSign"),
        "ParkingSign");
  return sign;
}

// The exit barrier beside the exit road: a post left of the road (the builder puts it 17 units
// left of the road's centre line), an arm across the road that swings about its local z, and a
// trigger across the road 10 units past the arm that a leaving car enters.
Ref<GameObject> Barricade(engine::World& world) {
  auto barrier = Object(world, "Barricade");
  Looks(*barrier, MeshBuilder().Box({3, 12, 3}, Color{0.85f, 0.75f, 0.1f}, {{0, 6, 0}}).BuildMesh("BarrierPost"),
        "Barricade");
  // The mount faces the arm's local -x across the road, so that its open angle (-60 about
  // local z) lifts it.
  auto mount = Object(world, "ArmMount", barrier);
  mount->transform().SetLocalPosition({0, 10, 0});
  mount->transform().SetLocalEulerAngles({0, 180, 0});
  auto arm = Object(world, "Arm", mount);
  MeshBuilder stripes;
  for (int i = 0; i < 6; ++i)
    stripes.Box({5, 1.2f, 1.2f}, i % 2 ? Color::White() : Color{0.85f, 0.15f, 0.12f}, {{-2.5f - 5.0f * i, 0, 0}});
  Looks(*arm, stripes.BuildMesh("BarrierArm"), "BarrierArm");
  arm->SetTag("Moveable");  // it swings: never marked static
  arm->AddComponent<BarricadeArmMovement>();
  // Only a car on the exit road reaches it: 10 wide about the road's centre line, well above
  // the top road, where cars joining the ring near the corner swing round.
  auto trigger = Object(world, "Trigger", barrier);
  trigger->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  template_parts::Collider(*trigger, {10, 12, 4}, {17, 6, 10}, true);
  trigger->AddComponent<BarricadeColliderController>();
  return barrier;
}

// A scenery part at a pivot, with the spinning piece of the scene when asked.
Ref<GameObject> Part(engine::World& world, const std::string& name, Vector3 at, std::shared_ptr<engine::Mesh> mesh) {
  auto part = Object(world, name);
  part->transform().SetPosition(at);
  Looks(*part, std::move(mesh), name);
  return part;
}

void AddSpinner(engine::World& world, const Ref<GameObject>& part, const environment_looks::Look& look) {
  auto stand = Object(world, "Spinner", part);
  stand->transform().SetLocalPosition({60, 0, 0});
  Looks(*stand, look.spinnerStand, "SpinnerStand");
  const float top = look.spinnerStand->data().ComputeBounds().max().y;
  auto blades = Object(world, "Blades", stand);
  blades->transform().SetLocalPosition({0, top, -2});
  blades->SetTag("Moveable");
  Looks(*blades, look.spinner, "Blades");
  blades->AddComponent<RotateZ>();
}

void AddBoard(engine::World& world, LevelGenerator& builder, const environment_looks::Look& look) {
  builder.plane = Plane(world, "Plane", board::kOffSetInY, LotMesh(look), true);
  builder.blockPlane =
      Plane(world, "BlockPlane", kBlockY, MeshBuilder().Plane({10, 10}, look.block).BuildMesh("Block"), true);
  const Color yard{look.ground.r * 0.88f, look.ground.g * 0.88f, look.ground.b * 0.88f};
  builder.fenceplane =
      Plane(world, "FencePlane", kFenceY, MeshBuilder().Plane({10, 10}, yard).BuildMesh("Yard"), false);
  // The land beyond, as far as the camera sees.
  auto ground =
      Plane(world, "Ground", kGroundY, MeshBuilder().Plane({4000, 4000}, look.ground).BuildMesh("Ground"), false);
  // Each plane is holed where the one above it always covers it (all are opaque).
  Cover(builder.blockPlane, builder.plane, {10, 10}, look.block, "Block");
  Cover(builder.fenceplane, builder.blockPlane, {10, 10}, yard, "Yard");
  Cover(ground, builder.fenceplane, {4000, 4000}, look.ground, "Ground");

  builder.obstacleObjectParent = Object(world, "ObstacleParent");
  builder.carObjectParent = Object(world, "CarParent");
  builder.movingObstacleParent = Object(world, "MovingObstacleParent");
  builder.roadParent = Object(world, "RoadParent");

  const float y = board::kOffSetInY;
  builder.parkingSign = ParkingSign(world);
  builder.leftPart = Part(world, "LeftPart", {-150, y, 40}, look.leftPart);
  builder.rightPart = Part(world, "RightPart", {150, y, -40}, look.rightPart);
  builder.upperPart = Part(world, "UpperPart", {0, y, 190}, look.upperPart);
  builder.lowerPart = Part(world, "LowerPart", {0, y, -190}, look.lowerPart);
  // Kerbs along the exit road, from above the top road of the largest lot up past its end.
  builder.lowerPartLeft = Part(world, "LowerPartLeft", {-90, y, 290}, look.kerb);
  builder.lowerPartRight = Part(world, "LowerPartRight", {-60, y, 290}, look.kerb);
  builder.barricade = Barricade(world);
  AddSpinner(world, builder.upperPart, look);
  builder.collisionParticle = environment_extras::CollisionParticleTemplate();
}

Ref<GameObject> AddCamera(engine::World& world) {
  auto camera = Object(world, "Main Camera");
  camera->SetTag("MainCamera");
  auto lens = camera->AddComponent<engine::Camera>();
  lens->farClipPlane = 3000;
  lens->nearClipPlane = 1;
  camera->transform().SetPosition(kCameraPosition);
  camera->transform().SetEulerAngles(kCameraAngles);
  camera->AddComponent<engine::CameraFitter>();
  return camera;
}

}  // namespace

void BuildEnvironmentScene(engine::World& world, const char* sceneName) {
  RegisterRoadTextures(world);
  const environment_looks::Look& look = environment_looks::SharedLookOf(world, sceneName);

  auto sun = Object(world, "Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::DirectionalLight>()->color = look.light;

  auto camera = AddCamera(world);

  auto builderObject = Object(world, std::string("LevelGenerator ") + sceneName);
  auto builder = builderObject->AddComponent<LevelGenerator>();
  builderObject->AddComponent<GetCar>();
  builderObject->AddComponent<GamePlayManager>();
  builder->cameraFitter = camera->GetComponent<engine::CameraFitter>();
  AddBoard(world, *builder, look);

  Object(world, "RoadController")->AddComponent<RoadController>();
  auto touch = Object(world, "TouchDetectController")->AddComponent<TouchDetectController>();
  touch->mainCam = camera->GetComponent<engine::Camera>();
  if (look.lamps) {
    auto lamps = Object(world, "StreetLamps")->AddComponent<LightController>();
    lamps->blockPlane = builder->blockPlane;
    lamps->sideLamp = environment_extras::SideLampTemplate(look.lotLines);
  }
  if (look.rain) environment_extras::AddRain(world);

  // Cars that bump reach it through its single instance.
  Object(world, "HapticSoundController")->AddComponent<HapticSoundController>();
}

void RegisterGameScenes(engine::World& world) {
  // Each layer registers what the layers below it call back into.
  InstallGameplayHooks();
  InstallScreenHooks();
  InstallThemeHooks();
  world.RegisterScene(SceneName(Scene::Loading), [](engine::World& w) { BuildLoadingScene(w); });
  for (const Scene scene : {Scene::DefaultTheme, Scene::DesertTheme, Scene::SnowTheme, Scene::Farm})
    world.RegisterScene(SceneName(scene),
                        [name = SceneName(scene)](engine::World& w) { BuildEnvironmentScene(w, name.c_str()); });
}
