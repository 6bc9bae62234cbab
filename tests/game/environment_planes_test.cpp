// The flat planes under the lot in every environment scene, after whole level builds: each one
// is holed where the plane above hides it, and never where the plane above leaves it in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/render/mesh_filter.h"
#include "game/base/game_enums.h"
#include "game/gameplay/level_generator.h"
#include "game/state/common_game_data.h"
#include "game/state/theme_saved_data_manager.h"
#include "startup_fixture.h"

using engine::Vector3;

namespace {

struct Rect {
  float x0, z0, x1, z1;
  float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, z1 - z0); }
  bool Contains(float x, float z) const { return x > x0 && x < x1 && z > z0 && z < z1; }
  Rect Inset(float by) const { return {x0 + by, z0 + by, x1 - by, z1 - by}; }
};

// A plane's triangles in world space, seen from above.
struct Flat {
  std::vector<Vector3> corners;  // three a triangle

  explicit Flat(const engine::GameObject& plane) {
    auto filter = plane.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;
    const engine::MeshData& d = filter->mesh->data();
    for (std::uint32_t i : d.triangles) corners.push_back(plane.transform().TransformPoint(d.vertices[i]));
  }
  bool Covers(float x, float z) const {
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
      const auto side = [x, z](Vector3 p, Vector3 q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
      const float a = side(corners[i], corners[i + 1]), b = side(corners[i + 1], corners[i + 2]),
                  c = side(corners[i + 2], corners[i]);
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
    }
    return false;
  }
  float Area() const {
    float area = 0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
      area += Vector3::Cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]).Magnitude() / 2;
    return area;
  }
  Rect Bounds() const {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector3 p : corners) r = {std::min(r.x0, p.x), std::min(r.z0, p.z), std::max(r.x1, p.x), std::max(r.z1, p.z)};
    return r;
  }
};

// The world rectangle of a 10 by 10 plane mesh (the lot, block and fence planes).
Rect Footprint(const engine::GameObject& plane) {
  const Vector3 a = plane.transform().TransformPoint({-5, 0, -5}), b = plane.transform().TransformPoint({5, 0, 5});
  return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
}

// A level number and an environment theme number.
class EnvironmentPlanesTest : public state_test::StartupTest,
                              public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
  }

  engine::Ref<LevelGenerator> LaunchAndBuild() {
    Launch();
    for (int frame = 0; frame < 60 * 10; ++frame) {
      world().Frame();
      auto builder = LevelGenerator::Instance();
      if (builder && builder->BuildStep() >= LevelGenerator::kBuildDone) {
        world().Frame();  // the frame after: the planes have caught up with the lot's size
        return builder;
      }
    }
    ADD_FAILURE() << "the build did not end";
    return {};
  }
};

}  // namespace

TEST_P(EnvironmentPlanesTest, EachPlaneIsHoledOnlyWellInsideThePlaneAboveIt) {
  const auto [level, scene] = GetParam();
  CommonGameData::SetLevelNumber(level);
  ThemeSavedDataManager::SetEnvironmentThemeNumber(scene);
  auto builder = LaunchAndBuild();
  ASSERT_TRUE(builder);
  auto ground = world().Find("Ground");
  ASSERT_TRUE(ground && builder->fenceplane && builder->blockPlane && builder->plane);
  const struct {
    const char* name;
    engine::GameObject& lower;
    engine::GameObject& cover;
  } pairs[] = {{"ground under the fence plane", *ground, *builder->fenceplane},
               {"fence plane under the block plane", *builder->fenceplane, *builder->blockPlane},
               {"block plane under the lot", *builder->blockPlane, *builder->plane}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.name);
    ASSERT_GT(pair.cover.transform().position().y, pair.lower.transform().position().y);
    const Flat lower(pair.lower);
    const Rect extent = lower.Bounds(), cover = Footprint(pair.cover);
    // Nothing missing outside the cover, nor within 3 units inside its edges.
    const Rect mayBeHoled = cover.Inset(3);
    const int n = 120;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const float x = extent.x0 + (extent.x1 - extent.x0) * (i + 0.01f) / (n + 0.02f);
        const float z = extent.z0 + (extent.z1 - extent.z0) * (j + 0.01f) / (n + 0.02f);
        ASSERT_TRUE(mayBeHoled.Contains(x, z) || lower.Covers(x, z)) << "a gap at " << x << ", " << z;
      }
    for (float t = 0.01f; t < 1; t += 0.02f)  // along the cover's edges, just inside them
      for (const float in : {0.5f, 2.5f}) {
        const float x = cover.x0 + (cover.x1 - cover.x0) * t, z = cover.z0 + (cover.z1 - cover.z0) * t;
        for (const auto& [px, pz] : {std::pair{cover.x0 + in, z}, std::pair{cover.x1 - in, z},
                                     std::pair{x, cover.z0 + in}, std::pair{x, cover.z1 - in}})
          ASSERT_TRUE(!extent.Contains(px, pz) || lower.Covers(px, pz)) << "a gap at " << px << ", " << pz;
      }
    // What the cover hides is not drawn but for a margin of a few units or percent.
    const Rect hidden{std::max(extent.x0, cover.x0), std::max(extent.z0, cover.z0), std::min(extent.x1, cover.x1),
                      std::min(extent.z1, cover.z1)};
    const float side = std::min(cover.x1 - cover.x0, cover.z1 - cover.z0);
    EXPECT_GE(extent.Area() - lower.Area(), hidden.Inset(std::max(5.0f, 0.03f * side)).Area());
    EXPECT_FALSE(lower.Covers((cover.x0 + cover.x1) / 2, (cover.z0 + cover.z1) / 2));
  }
}

// The first level (a small lot) and a 15 by 20 one, in every environment scene.
INSTANTIATE_TEST_SUITE_P(LevelsAndScenes, EnvironmentPlanesTest,
                         ::testing::Combine(::testing::Values(0, 487),
                                            ::testing::Range(static_cast<int>(Scene::DefaultTheme),
                                                             static_cast<int>(Scene::Farm) + 1)));
