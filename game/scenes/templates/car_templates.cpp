// The cars: three length classes per car theme.
#include <array>

#include "engine/content/resource_folder.h"
#include "engine/render/mesh_builder.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/gameplay/vehicle_movement_check.h"
#include "game/spawners/content_keys.h"
#include "game/scenes/templates/board_palette.h"
#include "game/scenes/templates/content_templates.h"
#include "game/scenes/templates/template_parts.h"

using namespace template_parts;
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kCarWidth = 18;   // collider: two cells less one on each side
constexpr float kBodyWidth = 17;  // the drawn body stays inside the collider
constexpr float kCarHeight = 8;   // collider height from the pivot up

struct CarStyle {
  std::array<Color, 3> body;  // X3, X4, X5
  Color accent;
  bool wheels = true;
  bool roofSign = false;  // service cars
};

// Car theme n is entry n - 1; bodies from the board palette.
const std::array<CarStyle, content_keys::kCarThemeCount> kStyles = {{
    // Classic: bright family cars
    {board_palette::kCarBodies[0], kChrome},
    // Service: taxi, van, truck
    {board_palette::kCarBodies[1], Color{0.9f, 0.35f, 0.1f}, true, true},
    // Vintage: pink, teal and maroon with chrome
    {board_palette::kCarBodies[2], kChrome},
    // Sci-fi: neon hover cars with glowing strips
    {board_palette::kCarBodies[3], Color{0.2f, 0.95f, 0.95f}, false},
}};

float LengthOf(CarType type) {
  switch (type) {
    case CarType::X3: return 30;
    case CarType::X4: return 40;
    case CarType::X5: return 50;
  }
  return 30;
}

// Front is +z; the pivot is the car's centre on the ground.
std::shared_ptr<engine::Mesh> CarMesh(const CarStyle& style, CarType type, const std::string& name) {
  const float length = LengthOf(type);
  const Color body = style.body[static_cast<std::size_t>(type)];
  const float front = length / 2;
  MeshBuilder mesh;
  mesh.Box({kBodyWidth, 5, length - 1}, body, {{0, 3.5f, 0}})
      .Box({kBodyWidth - 2, 4, length * 0.45f}, kGlass, {{0, 8, -length * 0.05f}})
      .Box({kBodyWidth + 0.4f, 1.2f, 1}, style.accent, {{0, 2, front - 0.5f}})
      .Box({kBodyWidth + 0.4f, 1.2f, 1}, style.accent, {{0, 2, -front + 0.5f}})
      .Box({3, 1.5f, 0.4f}, kLamp, {{-5.5f, 4.5f, front - 0.3f}})
      .Box({3, 1.5f, 0.4f}, kLamp, {{5.5f, 4.5f, front - 0.3f}});
  if (style.wheels) {
    for (float side : {-1.0f, 1.0f})
      for (float end : {-1.0f, 1.0f})
        mesh.Cylinder(2.5f, 2, kTyre,
                      {{side * (kBodyWidth / 2 - 0.5f), 2.5f, end * (front - 6)}, Quaternion::Euler(0, 0, 90)}, 12);
  } else {
    for (float side : {-1.0f, 1.0f})
      mesh.Box({0.6f, 1, length - 4}, style.accent, {{side * (kBodyWidth / 2 + 0.1f), 2.5f, 0}});
    mesh.Box({kBodyWidth - 4, 0.8f, length - 6}, style.accent, {{0, 0.6f, 0}});
  }
  if (style.roofSign) mesh.Box({5, 1.5f, 2.5f}, style.accent, {{0, 10.75f, -length * 0.05f}});
  return mesh.BuildMesh(name);
}

void BuildCar(engine::GameObject& car, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
              float length) {
  // "Obstacle": the rays of other cars see a parked car.
  Tagged(car, "Vehicle", "Obstacle");
  Looks(car, std::move(mesh), std::move(material));
  Collider(car, {kCarWidth, kCarHeight, length}, {0, kCarHeight / 2, 0});
  auto& anchor = Child(car, "TrailAnchor", {0, 2, -length / 2});
  car.AddComponent<VehicleMovementCheck>();
  car.AddComponent<VehicleController>()->trailTransform = anchor.transform().SelfAs<engine::Transform>();
}

}  // namespace

std::string CarMeshPath(int theme, CarType type) {
  // The content key's tail names the length class: "Car/Theme1/X3" gives "X3".
  const std::string key = content_keys::Car(theme, type);
  return "Car/Mesh/Theme" + std::to_string(theme) + "/" + key.substr(key.rfind('/') + 1);
}

std::string CarMaterialPath(int theme) { return "Car/Material/Theme" + std::to_string(theme); }

void RegisterCarTemplates(engine::World& world) {
  auto& folder = engine::ResourceFolder::Of(world);
  for (int theme = 1; theme <= content_keys::kCarThemeCount; ++theme) {
    const CarStyle& style = kStyles[static_cast<std::size_t>(theme - 1)];
    auto material = Paint(CarMaterialPath(theme));
    folder.Register(CarMaterialPath(theme), material);
    for (CarType type : {CarType::X3, CarType::X4, CarType::X5}) {
      auto mesh = CarMesh(style, type, CarMeshPath(theme, type));
      folder.Register(CarMeshPath(theme, type), mesh);
      const float length = LengthOf(type);
      RegisterTemplate(world, content_keys::Car(theme, type), "Car", {content_keys::kCarsLabel},
                       [mesh, material, length](engine::GameObject& car) { BuildCar(car, mesh, material, length); });
    }
  }
}
