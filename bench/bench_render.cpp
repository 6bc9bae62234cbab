// Frame time of the renderer offscreen: a lot with 60 low-poly cars, a ring of textured
// road pieces and 200 rain particles, drawn portrait at 1080 x 1920 (and 540 x 960). Each
// iteration is one World::Frame plus waiting until the frame is on the surface.
//
// RINGROAD_BENCH_PNG=path writes the last 1080 x 1920 frame there, to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

constexpr int kColumns = 6, kRows = 10;     // 60 cars
constexpr float kLotWidth = 130, kLotDepth = 330;  // world units
constexpr float kRoadWidth = 20;

// The car points along +z, where the two lights sit. The body spans heights 1.5 to 6.5 and the
// cabin stands on it, from 6.5 to 10.5. For a length of 30 the wheels are at z = -9.6 and 9.6, and
// the turn about z lays their axles across the car.
std::shared_ptr<engine::Mesh> CarMesh(float length) {
  const Color glass{0.55f, 0.75f, 0.9f}, tyre{0.12f, 0.12f, 0.12f}, light{1, 0.95f, 0.7f};
  engine::MeshBuilder car;
  car.Box({16, 5, length}, Color::White(), {{0, 4, 0}});
  car.Box({14, 4, length * 0.5f}, glass, {{0, 8.5f, -length * 0.05f}});
  car.Box({4, 1.5f, 1}, light, {{-5, 4.5f, length * 0.5f}});
  car.Box({4, 1.5f, 1}, light, {{5, 4.5f, length * 0.5f}});
  for (const float side : {-1.0f, 1.0f})
    for (const float end : {-1.0f, 1.0f})
      car.Cylinder(3, 2, tyre, {{side * 8, 3, end * length * 0.32f}, Quaternion::Euler(0, 0, 90)}, 10);
  return car.BuildMesh("Car");
}

// Asphalt with a dashed centre line, v along the road.
std::shared_ptr<engine::Texture> RoadTexture() {
  auto road = std::make_shared<engine::Texture>(engine::SolidTexture(64, 64, {0.22f, 0.22f, 0.24f}, "road-texture1"));
  // The line fills columns 30 to 33 of 64, the middle of the road, and rows 0 to 39. The 24 rows
  // left plain are the gap between dashes.
  for (int y = 0; y < 40; ++y)
    for (int x = 30; x < 34; ++x) {
      // Pixels are stored row by row with four bytes each, so column 30 of row 1 starts at (64 +
      // 30) * 4 = 376. The fourth byte, alpha, keeps its value.
      std::uint8_t* p = road->rgba.data() + (y * 64 + x) * 4;
      p[0] = p[1] = p[2] = 235;
    }
  return road;
}

// Holds the offscreen window, the world and the renderer for one benchmark run. Set-up failures do
// not throw: they leave the renderer null and a message in error(), so ok() must be checked before
// Frame() or renderer(), which dereference the pointers untested.
class RenderScene {
 public:
  explicit RenderScene(engine::PixelSize size) {
    engine::Log::SetEcho(false);
    engine::WindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.offscreen = true;
    window_ = engine::Window::Open(options, &error_);
    if (!window_) return;
    world_ = std::make_unique<engine::World>();
    renderer_ = engine::Renderer::Attach(*world_, window_);
    if (!renderer_) {
      error_ = "the renderer did not start";
      return;
    }
    // Frames are not presented, which keeps the last one readable for the PNG.
    renderer_->presentFrames = false;
    Build();
    for (int i = 0; i < 90; ++i) world_->Frame();  // rain reaches its steady count
    // Waits for the warm-up frames, so their drawing does not count in the first timed iteration.
    renderer_->Finish();
  }

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  void Frame() {
    world_->Frame();
    // Without this wait the timing could end before the frame has been drawn.
    renderer_->Finish();
  }
  engine::Renderer& renderer() { return *renderer_; }

 private:
  // Mesh and material are shared pointers: the road pieces all pass the same pair, while each car
  // brings its own material and one of two meshes.
  engine::Ref<engine::GameObject> Thing(std::string name, std::shared_ptr<engine::Mesh> mesh,
                                        std::shared_ptr<engine::Material> material, Vector3 at, Vector3 euler = {},
                                        Vector3 scale = Vector3::One()) {
    auto object = world_->CreateGameObject(std::move(name));
    object->transform().SetPosition(at);
    object->transform().SetEulerAngles(euler);
    object->transform().SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
  }

  void Build() {
    auto& settings = engine::RenderSettings::Of(*world_);
    settings.clearColor = {0.35f, 0.55f, 0.35f};  // grass
    auto camera = world_->CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    // From 520 up, a pitch of 74 degrees reaches the ground about 520 / tan(74) = 149 units
    // further along z, so the view centres almost exactly on the middle of the lot.
    camera->transform().SetPosition({0, 520, -150});
    camera->transform().SetEulerAngles({74, 0, 0});
    camera->AddComponent<engine::Camera>()->fieldOfView = 44;
    auto sun = world_->CreateGameObject("Sun");
    sun->transform().SetEulerAngles({55, -35, 0});
    sun->AddComponent<engine::DirectionalLight>()->intensity = 0.75f;

    auto lot = std::make_shared<engine::Material>("Lot");
    lot->color = {0.62f, 0.62f, 0.64f};
    // The scale is a tenth of the lot's size because the plane mesh is 10 units wide: 130 / 10 =
    // 13.
    Thing("Lot", engine::MakePlaneMesh(), lot, {}, {}, {kLotWidth / 10, 1, kLotDepth / 10});

    // The road ring: 10-unit straight pieces around the lot.
    auto road = std::make_shared<engine::Material>("RoadMaterial");
    road->SetMainTexture(RoadTexture());
    const auto piece = engine::MeshBuilder().Plane({kRoadWidth, 10}).BuildMesh("RoadPiece");
    // The centre lines of the road, half a road width outside the lot: x = 75 and z = 175.
    const float x_edge = kLotWidth * 0.5f + kRoadWidth * 0.5f, z_edge = kLotDepth * 0.5f + kRoadWidth * 0.5f;
    // Runs from -180 to 180, 37 pieces a side, so the side roads reach the outer edge of the end
    // roads at 185. The extra half unit in the limit keeps rounding from dropping the last piece.
    for (float z = -z_edge - 5; z <= z_edge + 5.5f; z += 10) {
      Thing("Road", piece, road, {-x_edge, 0.05f, z});
      Thing("Road", piece, road, {x_edge, 0.05f, z}, {0, 180, 0});
    }
    // Runs from -60 to 60, 13 pieces an end, which stop at 65, the inner edge of the side roads.
    for (float x = -x_edge + 15; x <= x_edge - 14.5f; x += 10) {
      Thing("Road", piece, road, {x, 0.05f, z_edge}, {0, 90, 0});
      Thing("Road", piece, road, {x, 0.05f, -z_edge}, {0, -90, 0});
    }

    // 60 cars in lanes, each with a material of its own.
    const Color paints[] = {{0.85f, 0.2f, 0.2f}, {0.2f, 0.45f, 0.9f}, {0.95f, 0.8f, 0.2f}, {0.3f, 0.8f, 0.4f},
                            {0.9f, 0.5f, 0.15f}, {0.7f, 0.3f, 0.8f}};
    const auto x3 = CarMesh(30), x4 = CarMesh(40);
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        auto paint = std::make_shared<engine::Material>("Car");
        // Since 7 leaves 1 when divided by 6, the paints shift by one from row to row, and each
        // row of six cars shows all six.
        paint->color = paints[(row * 7 + column) % 6];
        const bool across = (row + column) % 5 == 0;
        // Two of the six cars in each row have a sum divisible by 3 and get the longer mesh, which
        // makes 20 long cars and 40 short ones.
        Thing("Car", (row + column) % 3 ? x3 : x4, paint,
              {-kLotWidth * 0.5f + 10 + column * 22.0f, 0, -kLotDepth * 0.5f + 16 + row * 33.0f},
              {0, across ? 90.0f : 0.0f, 0});
      }

    // Rain: about 200 streaks falling on the lot.
    auto rain = world_->CreateGameObject("Rain");
    rain->transform().SetPosition({0, 120, 0});
    rain->transform().SetEulerAngles({90, 0, 0});  // emits downwards
    auto& drops = *rain->AddComponent<engine::ParticleSystem>();
    // One second of life at 200 drops a second holds about 200 alive. At speed 110 a drop starting
    // at height 120 ends about 10 above the ground.
    drops.main.startLifetime = 1;
    drops.main.startSpeed = 110;
    drops.main.startSize = 0.8f;
    drops.main.startColor = {0.8f, 0.85f, 1, 0.6f};
    drops.main.simulationSpace = engine::ParticleSpace::World;
    drops.emission.rateOverTime = 200;
    drops.shape.shape = engine::ParticleShape::Box;
    // The box is flat and turned with the emitter, so its second side lies along the lot's depth
    // and drops start 20 units beyond each edge.
    drops.shape.boxSize = {kLotWidth + 40, kLotDepth + 40, 0};
    drops.renderer.renderMode = engine::ParticleRenderMode::StretchedBillboard;
    drops.renderer.lengthScale = 6;
  }

  std::string error_;
  std::shared_ptr<engine::Window> window_;
  std::unique_ptr<engine::World> world_;  // destroyed before the window
  // Not owned here; stays null until Attach succeeds, which is what ok() tests.
  engine::Renderer* renderer_ = nullptr;
};

void BM_RenderFrame(benchmark::State& state) {
  const engine::PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  RenderScene scene(size);
  if (!scene.ok()) {
    state.SkipWithError(("no offscreen rendering: " + scene.error()).c_str());
    return;
  }
  for (auto _ : state) scene.Frame();
  // These counts describe the last frame only, not an average over the run.
  const auto& stats = scene.renderer().lastFrame();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["particles"] = stats.particles;
  if (const char* path = std::getenv("RINGROAD_BENCH_PNG"); path && size.width == 1080)
    engine::WritePng(scene.renderer().ReadPixels(), path);
}
// Real time is measured because waiting for the drawing may use little CPU time. The smallest size
// has a hundredth of the pixels of the largest with the same scene, which separates per-pixel cost
// from the rest. The minimum of the repetitions is the one least disturbed by other load.
BENCHMARK(BM_RenderFrame)->Args({1080, 1920})->Args({540, 960})->Args({108, 192})->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace

BENCHMARK_MAIN();
