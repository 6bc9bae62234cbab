/*
 * Turns a scene name into its colours, its lamp and rain flags and its scenery meshes. LookOf
 * picks a theme's branch, where Surround runs small item drawers through Column and Row, while
 * Kerb, Blades and Tower make the other parts. A drawer appends shapes to the given builder at the
 * given spot, and may use the index n to vary them. SharedLookOf keeps finished looks in a world
 * service.
 */
#include "game/base/game_enums.h"
#include "game/scenes/environment_looks.h"

#include <functional>
#include <map>

#include "engine/math/quaternion.h"
#include "engine/render/mesh_builder.h"

namespace environment_looks {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

// A scenery item drawn at a spot of a row or column.
using Item = std::function<void(MeshBuilder&, Vector3 at, int n)>;

// Items every 40 along z from the pivot (negative: towards -z), 200 long.
std::shared_ptr<engine::Mesh> Column(const std::string& name, float direction, const Item& item) {
  MeshBuilder mesh;
  // Each item sits in the middle of its own 40-long slot: z is 20, 60, 100, 140 and 180 times
  // direction, while x swaps between 12 and -12.
  for (int n = 0; n < 5; ++n) item(mesh, {n % 2 ? -12.0f : 12.0f, 0, direction * (20 + 40.0f * n)}, n);
  return mesh.BuildMesh(name);
}

// Items every 45 along x, skipping the band the exit road may take (x from -140 to -5).
std::shared_ptr<engine::Mesh> Row(const std::string& name, const Item& item) {
  MeshBuilder mesh;
  int n = 0;
  // The steps hit -140 and -5 exactly, and the strict comparisons drop both along with -95 and
  // -50, leaving seven items. Only centres are tested: the nearest are -185 and 40, so an item may
  // reach 45 sideways before it enters the band.
  for (float x = -230; x <= 230; x += 45)
    if (x < -140 || x > -5) {
      item(mesh, {x, 0, (n % 2) ? 10.0f : -10.0f}, n);
      // Counts placed items, not steps, so the zigzag and the size cycle run on across the gap.
      ++n;
    }
  return mesh.BuildMesh(name);
}

std::shared_ptr<engine::Mesh> Kerb(Color color) {
  return MeshBuilder().Box({2, 1, 300}, color, {{0, 0.5f, 0}}).BuildMesh("Kerb");
}

// --- City
void Building(MeshBuilder& m, Vector3 at, int n) {
  const Color walls[] = {{0.72f, 0.7f, 0.66f}, {0.55f, 0.6f, 0.68f}, {0.78f, 0.62f, 0.5f}};
  const float height = 30 + 14.0f * static_cast<float>(n % 3);
  m.Box({24, height, 24}, walls[n % 3], {{at.x, height / 2, at.z}});
  // Heights 30, 44 and 58 get 3, 4 and 6 window bands; at 44 the band at y 40 is dropped. Wider
  // than the walls but less deep, the bands show only on the two x faces.
  for (float y = 8; y < height - 4; y += 8) m.Box({24.4f, 3, 16}, Color{0.55f, 0.75f, 0.9f}, {{at.x, y, at.z}});
  m.Box({26, 1.5f, 26}, Color{0.35f, 0.35f, 0.38f}, {{at.x, height + 0.75f, at.z}});
}
void CityTree(MeshBuilder& m, Vector3 at, int) {
  m.Cylinder(1, 8, Color{0.45f, 0.32f, 0.2f}, {{at.x, 4, at.z}}, 8)
      .Cylinder(6, 10, Color{0.3f, 0.6f, 0.3f}, {{at.x, 12, at.z}}, 10, 1);
}

// --- Desert
void Cactus(MeshBuilder& m, Vector3 at, int n) {
  const Color green{0.35f, 0.55f, 0.3f};
  const float h = 14 + 4.0f * static_cast<float>(n % 3);
  // The side arm's centre is 0.15 h above the connecting bar's, and they touch while that is under
  // 3.75, half their summed heights. The tallest h, 22, gives 3.3; above 25 the arm would float.
  m.Cylinder(2, h, green, {{at.x, h / 2, at.z}}, 10)
      .Cylinder(1.3f, 6, green, {{at.x + 4, h * 0.6f, at.z}}, 8)
      .Box({4, 1.5f, 1.5f}, green, {{at.x + 2, h * 0.45f, at.z}});
}
void Rock(MeshBuilder& m, Vector3 at, int n) {
  const float s = 6 + 3.0f * static_cast<float>(n % 3);
  m.Box({s * 1.6f, s, s * 1.2f}, Color{0.72f, 0.5f, 0.35f}, {{at.x, s / 2, at.z}, Quaternion::Euler(0, 25.0f * n, 8)})
      .Box({s, s * 0.6f, s}, Color{0.8f, 0.6f, 0.42f}, {{at.x + s, s * 0.3f, at.z + 3}});
}
void AdobeHouse(MeshBuilder& m, Vector3 at, int n) {
  const float h = 14 + 6.0f * static_cast<float>(n % 2);
  // The door spans 10.9 to 11.5 out from the centre, so its back is sunk in the wall, which ends
  // at 11. It is on the -z side, where the play camera stands.
  m.Box({26, h, 22}, Color{0.85f, 0.68f, 0.48f}, {{at.x, h / 2, at.z}})
      .Box({6, 8, 0.6f}, Color{0.4f, 0.25f, 0.15f}, {{at.x, 4, at.z - 11.2f}});
}

// --- Snow
void Pine(MeshBuilder& m, Vector3 at, int n) {
  const float h = 18 + 5.0f * static_cast<float>(n % 3);
  // h is a scale, not the full height: with h 18 the crown fills y 5 to 15.8 and the snow cap 14
  // to 19.4, overlapping it.
  m.Cylinder(1.2f, 5, Color{0.4f, 0.28f, 0.18f}, {{at.x, 2.5f, at.z}}, 8)
      .Cylinder(7, h * 0.6f, Color{0.15f, 0.4f, 0.3f}, {{at.x, 5 + h * 0.3f, at.z}}, 10, 0)
      .Cylinder(4, h * 0.3f, Color{0.95f, 0.97f, 1.0f}, {{at.x, 5 + h * 0.65f, at.z}}, 10, 0);
}
void Chalet(MeshBuilder& m, Vector3 at, int) {
  m.Box({24, 14, 20}, Color{0.55f, 0.35f, 0.22f}, {{at.x, 7, at.z}})
      .Box({28, 3, 24}, Color{0.95f, 0.97f, 1.0f}, {{at.x, 15.5f, at.z}})
      .Box({5, 7, 0.6f}, Color{0.95f, 0.85f, 0.45f}, {{at.x - 6, 6, at.z - 10.2f}});
}
void Snowman(MeshBuilder& m, Vector3 at, int) {
  const Color snow{0.97f, 0.98f, 1.0f};
  m.Cylinder(4, 6, snow, {{at.x, 3, at.z}}, 12).Cylinder(2.8f, 4.5f, snow, {{at.x, 8, at.z}}, 12)
      .Cylinder(0.6f, 2, Color{1.0f, 0.5f, 0.1f}, {{at.x, 8.5f, at.z - 2.8f}, Quaternion::Euler(90, 0, 0)}, 6, 0);
}

// --- Farm
void Barn(MeshBuilder& m, Vector3 at, int) {
  m.Box({26, 16, 20}, Color{0.7f, 0.18f, 0.15f}, {{at.x, 8, at.z}})
      .Box({28, 3, 22}, Color{0.35f, 0.3f, 0.28f}, {{at.x, 17.5f, at.z}})
      .Box({8, 10, 0.6f}, Color{0.95f, 0.93f, 0.88f}, {{at.x, 5, at.z - 10.2f}});
}
void HayBale(MeshBuilder& m, Vector3 at, int n) {
  const Color hay{0.9f, 0.78f, 0.4f};
  // Turned 90 degrees about z, the bale lies along x, so its centre must be one radius, 4, above
  // the ground.
  m.Cylinder(4, 6, hay, {{at.x, 4, at.z}, Quaternion::Euler(0, 0, 90)}, 12);
  if (n % 2) m.Cylinder(4, 6, hay, {{at.x + 8, 4, at.z + 2}, Quaternion::Euler(0, 0, 90)}, 12);
}
void FenceRun(MeshBuilder& m, Vector3 at, int) {
  const Color wood{0.6f, 0.45f, 0.28f};
  for (float dx : {-15.0f, -5.0f, 5.0f, 15.0f}) m.Box({1.2f, 7, 1.2f}, wood, {{at.x + dx, 3.5f, at.z}});
  m.Box({32, 1, 0.8f}, wood, {{at.x, 5, at.z}}).Box({32, 1, 0.8f}, wood, {{at.x, 2.5f, at.z}});
}

// Blades about the pivot in the x-y plane, so that turning about z spins them.
std::shared_ptr<engine::Mesh> Blades(const std::string& name, int count, float length, Color color) {
  // Each blade centred half a length out from the hub.
  MeshBuilder out;
  for (int i = 0; i < count; ++i) {
    // The same turn must both move the blade's centre and tilt the blade, or it would not point
    // out from the hub. A count of 3 gives 0, 120 and 240 degrees.
    const Quaternion turn = Quaternion::Euler(0, 0, 360.0f / static_cast<float>(count) * static_cast<float>(i));
    out.Box({2.5f, length, 0.6f}, color, {turn * Vector3{0, length / 2, 0}, turn});
  }
  out.Cylinder(2, 1.5f, Color{0.3f, 0.3f, 0.32f}, {{0, 0, 0}, Quaternion::Euler(90, 0, 0)}, 10);
  return out.BuildMesh(name);
}

// AddSpinner hangs the blades at this mesh's highest point, so they follow a new height; keep it
// above the blade length. The farm's 16 on 34 leaves 18 under the tips.
std::shared_ptr<engine::Mesh> Tower(const std::string& name, float height, Color color) {
  return MeshBuilder().Cylinder(1.5f, height, color, {{0, height / 2, 0}}, 8, 0.8f).BuildMesh(name);
}

// The four scenery strips of a theme, named place + "Left", "Right", "Upper", "Lower".
void Surround(Look& look, const std::string& place, const Item& left, const Item& right, const Item& upper,
              const Item& lower) {
  look.leftPart = Column(place + "Left", -1, left);
  look.rightPart = Column(place + "Right", 1, right);
  look.upperPart = Row(place + "Upper", upper);
  look.lowerPart = Row(place + "Lower", lower);
}

}  // namespace

Look LookOf(const std::string& sceneName) {
  Look look;
  // An unknown name is kept as given, although it gets the city's look.
  look.scene = sceneName;
  if (sceneName == SceneName(Scene::DesertTheme)) {
    look.lot = {0.84f, 0.73f, 0.55f};
    look.lotLines = {0.95f, 0.9f, 0.8f};
    look.block = {0.75f, 0.6f, 0.45f};
    look.ground = {0.9f, 0.78f, 0.55f};
    look.light = {1.0f, 0.93f, 0.8f};
    Surround(look, "Desert", AdobeHouse, Cactus, Rock, Cactus);
    look.kerb = Kerb({0.7f, 0.55f, 0.4f});
    look.spinner = Blades("WindPumpBlades", 8, 7, Color{0.75f, 0.75f, 0.78f});
    look.spinnerStand = Tower("WindPump", 30, Color{0.5f, 0.4f, 0.35f});
  } else if (sceneName == SceneName(Scene::SnowTheme)) {
    look.lot = {0.58f, 0.66f, 0.76f};  // a cleared lot, darker than the snow about it
    // Also colours the lamp posts, since BuildEnvironmentScene passes lotLines to
    // SideLampTemplate.
    look.lotLines = {0.2f, 0.32f, 0.55f};
    look.block = {0.88f, 0.9f, 0.95f};
    look.ground = {0.96f, 0.97f, 1.0f};
    look.light = {0.9f, 0.95f, 1.0f};
    look.lamps = true;
    Surround(look, "Snow", Chalet, Pine, Pine, Snowman);
    look.kerb = Kerb({0.95f, 0.97f, 1.0f});
    look.spinner = Blades("TurbineBlades", 3, 14, Color{0.95f, 0.95f, 0.97f});
    look.spinnerStand = Tower("Turbine", 40, Color{0.9f, 0.9f, 0.92f});
  } else if (sceneName == SceneName(Scene::Farm)) {
    look.lot = {0.6f, 0.55f, 0.45f};
    look.lotLines = {0.9f, 0.85f, 0.7f};
    look.block = {0.5f, 0.65f, 0.3f};
    look.ground = {0.42f, 0.68f, 0.3f};
    look.light = {1.0f, 0.97f, 0.88f};
    Surround(look, "Farm", Barn, HayBale, FenceRun, HayBale);
    look.kerb = Kerb({0.6f, 0.45f, 0.28f});
    look.spinner = Blades("WindmillSails", 4, 16, Color{0.92f, 0.88f, 0.8f});
    look.spinnerStand = Tower("Windmill", 34, Color{0.75f, 0.7f, 0.62f});
  } else {
    look.lot = {0.47f, 0.48f, 0.51f};  // lighter than the road and the walls
    look.lotLines = {0.92f, 0.92f, 0.88f};
    look.block = {0.68f, 0.68f, 0.66f};
    look.ground = {0.38f, 0.6f, 0.34f};
    look.light = {1.0f, 1.0f, 0.98f};
    look.lamps = true;
    look.rain = true;
    Surround(look, "City", Building, Building, Building, CityTree);
    look.kerb = Kerb({0.8f, 0.8f, 0.78f});
    look.spinner = Blades("RooftopFan", 5, 8, Color{0.85f, 0.3f, 0.25f});
    look.spinnerStand = Tower("FanMast", 24, Color{0.4f, 0.4f, 0.42f});
  }
  return look;
}

namespace {
struct LookCache {
  // Inserting into a std::map leaves its other entries in place, so references handed out earlier
  // stay valid as scenes are added.
  std::map<std::string, Look, std::less<>> looks;
};
}  // namespace

const Look& SharedLookOf(engine::World& world, const std::string& sceneName) {
  auto& looks = world.EnsureService<LookCache>().looks;
  auto it = looks.find(sceneName);
  // The find comes first so that LookOf, which builds all the meshes, runs only on a miss.
  if (it == looks.end()) it = looks.emplace(sceneName, LookOf(sceneName)).first;
  return it->second;
}

}  // namespace environment_looks
