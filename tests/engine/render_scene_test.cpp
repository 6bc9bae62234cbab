// The renderer's scene side, without GL: materials and who owns them, renderer bounds,
// which camera draws and how it projects, and the overlay lists.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/render_registry.h"
#include "support/world_fixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Vector3;

// The empty body only gives these cases a suite name. The world, Make and LoggedPart they use come
// from WorldFixture, and gtest builds a new fixture object for each case.
class RenderSceneTest : public enginetest::WorldFixture {};

// Copying a Material copies its texture references and its colour, not the textures. Replacing a
// slot or a colour in one copy must therefore stay invisible to the theme and to the other copy.
TEST_F(RenderSceneTest, CopiedMaterialsShareTexturesAndOwnTheirColour) {
  auto texture = std::make_shared<engine::Texture>();
  auto theme = std::make_shared<Material>("CarTheme");
  theme->color = {1, 0, 0};
  // kBaseMap, mainTexture() and the name "_BaseMap" all reach the same slot: it is filled here by
  // key, replaced through SetMainTexture and read back by name.
  theme->SetTexture(Material::kBaseMap, texture);
  // One material of its own per car, the theme's left as it was.
  auto car_a = std::make_shared<Material>(*theme), car_b = std::make_shared<Material>(*theme);
  auto other = std::make_shared<engine::Texture>();
  car_a->SetMainTexture(other);
  car_a->color = {0, 1, 0};
  EXPECT_EQ(theme->mainTexture(), texture);
  EXPECT_EQ(car_b->mainTexture(), texture);
  EXPECT_EQ(car_a->GetTexture("_BaseMap"), other);
  EXPECT_EQ(theme->color, (Color{1, 0, 0}));
  // Storing null empties the slot, so HasTexture turns false, and only in this copy.
  car_b->SetTexture(Material::kBaseMap, nullptr);
  EXPECT_FALSE(car_b->HasTexture(Material::kBaseMap));
  EXPECT_EQ(theme->mainTexture(), texture);

  // A material counts as transparent if its surface says so or if its alpha is below 1. An Opaque
  // one at 0.5 is therefore transparent, and a Transparent one at full alpha stays so.
  const struct {
    Material::Surface surface;
    float alpha;
    bool transparent;
  } cases[] = {{Material::Surface::Opaque, 1, false},
               {Material::Surface::Opaque, 0.5f, true},  // fading out
               {Material::Surface::Transparent, 1, true}};
  for (const auto& c : cases) {
    Material m;
    m.surface = c.surface;
    m.color.a = c.alpha;
    EXPECT_EQ(m.IsTransparent(), c.transparent) << c.alpha;
  }
}

// material() copies on the first read and puts the copy in the place of the shared one. Code that
// only wants to look should use sharedMaterial(), or the renderer stops sharing.
TEST_F(RenderSceneTest, RendererMaterialIsCopiedOnceFromASharedOne) {
  auto shared = std::make_shared<Material>("Road");
  auto road_a = Make("RoadA")->AddComponent<engine::MeshRenderer>();
  auto road_b = Make("RoadB")->AddComponent<engine::MeshRenderer>();
  road_a->SetSharedMaterial(shared);
  road_b->SetSharedMaterial(shared);
  EXPECT_EQ(road_a->sharedMaterial(), shared);
  // Reading the own material makes a copy; changing it leaves the other road alone.
  auto own = road_a->material();
  own->color = {0, 0, 1};
  EXPECT_NE(own, shared);
  EXPECT_EQ(road_a->material(), own) << "copied only once";
  // The copy has replaced the shared material inside the renderer, so both getters now return the
  // same pointer. RoadB still holds the original, whose colour was never set and is the default
  // white.
  EXPECT_EQ(road_a->sharedMaterial(), own);
  EXPECT_EQ(road_b->sharedMaterial()->color, Color::White());
  // A material assigned as the renderer's own is not copied.
  auto assigned = std::make_shared<Material>("Car");
  road_b->SetMaterial(assigned);
  EXPECT_EQ(road_b->material(), assigned);
  // Without any, reading gives a material of its own rather than nothing.
  auto bare = Make("Bare")->AddComponent<engine::MeshRenderer>();
  EXPECT_NE(bare->material(), nullptr);
}

TEST_F(RenderSceneTest, RendererBoundsFollowTheTransformAndRegistrationTheActiveFlag) {
  auto parent = Make("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto car = Make("Car", &parent->transform());
  // The parent's scale applies to the local offset: (0, 0, 5) doubled and added to (10, 0, 0) puts
  // the centre at (10, 0, 10).
  car->transform().SetLocalPosition({0, 0, 5});
  car->transform().SetLocalEulerAngles({0, 90, 0});
  // The quarter turn about y swaps the x and z extents, so 2 x 1 x 4 becomes 4 x 1 x 2, and the
  // inherited scale of 2 makes it 8 x 2 x 4.
  car->AddComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh({2, 1, 4});
  auto renderer = car->AddComponent<engine::MeshRenderer>();
  const auto bounds = renderer->bounds();
  EXPECT_TRUE(engine::Approximately(bounds.center, {10, 0, 10}));
  EXPECT_TRUE(engine::Approximately(bounds.size(), {8, 2, 4}, 1e-3f)) << "turned a quarter and doubled";

  auto& registry = engine::RenderRegistry::Of(world);
  EXPECT_EQ(registry.meshRenderers.Live().size(), 1u);
  // Only the parent's flag changes. The car's renderer has to leave the list because it is
  // inactive through the hierarchy, and come back without being switched itself.
  parent->SetActive(false);
  EXPECT_TRUE(registry.meshRenderers.Live().empty());
  parent->SetActive(true);
  EXPECT_EQ(registry.meshRenderers.Live().size(), 1u);
  // Destroy takes effect at the end of the frame, so the list is checked only after Frame().
  world.Destroy(*car);
  world.Frame();
  EXPECT_TRUE(registry.meshRenderers.Live().empty());
}

TEST_F(RenderSceneTest, RegistrationKeepsTheSwitchOnOrderAndTakesConstantTime) {
  // Thousands of renderers switched on, off and on again in a scrambled order: the list
  // follows the order of the last switch-on and looks at a bounded number of entries per
  // change (a scan per change would look at millions).
  constexpr int kCount = 4000;
  std::vector<engine::Ref<engine::GameObject>> cars;
  // This is the model the registry is compared with: switching off erases the index, and switching
  // on appends it at the back, so a car that returns loses its earlier place.
  std::vector<int> expected;  // indices into cars, in switch-on order
  for (int i = 0; i < kCount; ++i) {
    cars.push_back(Make("Car" + std::to_string(i)));
    cars.back()->AddComponent<engine::MeshRenderer>();
    expected.push_back(i);
  }
  // Adding each renderer already counts as one switch-on, so the count starts at kCount.
  int changes = kCount;
  const auto switch_off = [&](int i) {
    cars[i]->SetActive(false);
    std::erase(expected, i);
    ++changes;
  };
  const auto switch_on = [&](int i) {
    cars[i]->SetActive(true);
    expected.push_back(i);
    ++changes;
  };
  // 7 shares no factor with 4000, so different values of i give different cars (573 gives 4011 %
  // 4000 = 11). No car is switched off twice here, which is why this loop needs no activeSelf()
  // check while the later ones do.
  for (int i = 0; i < kCount; i += 3) switch_off((i * 7) % kCount);
  // Walking down from the last index makes the switch-on order run against the creation order, so
  // a list sorted by creation would fail the comparison below.
  for (int i = kCount - 1; i >= 0; i -= 5)
    if (!cars[i]->activeSelf()) switch_on(i);
  for (int i = 1; i < kCount; i += 2)
    if (cars[i]->activeSelf()) switch_off(i);
  for (int i = 0; i < kCount; i += 4)
    if (!cars[i]->activeSelf()) switch_on(i);

  auto& list = engine::RenderRegistry::Of(world).meshRenderers;
  const auto live = list.Live();
  ASSERT_EQ(live.size(), expected.size());
  EXPECT_EQ(list.size(), expected.size());
  for (std::size_t k = 0; k < live.size(); ++k)
    ASSERT_EQ(&live[k]->gameObject(), cars[expected[k]].Get()) << "entry " << k;
  // The loops make at most 4000 + 1334 + 800 + 2000 + 1000 = 9134 changes, so the limit is at most
  // 36536 visits for the whole run, the read through Live() included.
  EXPECT_LE(list.visits(), 4u * static_cast<std::uint64_t>(changes));

  // Destroyed renderers leave it as before.
  for (int i = 0; i < kCount; ++i) world.Destroy(*cars[i]);
  world.Frame();
  EXPECT_TRUE(list.Live().empty());
  EXPECT_EQ(list.size(), 0u);
}

// The enabled camera on the object tagged MainCamera wins even though it was added last. Without
// it the choice falls to the earliest of the others that is still on.
TEST_F(RenderSceneTest, TheMainCameraDrawsElseTheFirstEnabledOne) {
  EXPECT_FALSE(engine::FindRenderCamera(world));
  auto first = Make("First")->AddComponent<engine::Camera>();
  auto second = Make("Second")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::FindRenderCamera(world), first.Get());
  auto main_object = Make("Main");
  main_object->SetTag("MainCamera");
  auto main = main_object->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::FindRenderCamera(world), main.Get());
  main->SetEnabled(false);
  EXPECT_EQ(engine::FindRenderCamera(world), first.Get());
  // The main camera dropped out by its component's switch, this one drops out by its object's
  // active flag. Either is enough to pass the choice on.
  first->gameObject().SetActive(false);
  EXPECT_EQ(engine::FindRenderCamera(world), second.Get());
}

// Display 0 is the window. The display is checked before the tag gives any preference, so a tagged
// camera set to display 1 loses to an untagged one on display 0.
TEST_F(RenderSceneTest, CamerasForAnotherDisplayNeverDrawToTheWindow) {
  auto main_object = Make("Main");
  main_object->SetTag("MainCamera");
  auto main = main_object->AddComponent<engine::Camera>();
  auto other = Make("Other")->AddComponent<engine::Camera>();
  main->targetDisplay = 1;
  EXPECT_EQ(engine::FindRenderCamera(world), other.Get());
  other->targetDisplay = 2;
  // There is no last resort: with both cameras on other displays, nothing is returned rather than
  // one of them.
  EXPECT_FALSE(engine::FindRenderCamera(world));
  main->targetDisplay = 0;
  EXPECT_EQ(engine::FindRenderCamera(world), main.Get());
}

// Two routes lead to a screen point: the view that is drawn with, and the camera's own
// WorldToScreenPoint. If they drifted apart, points worked out from the camera would miss what is
// on screen.
TEST_F(RenderSceneTest, DrawnViewAgreesWithTheCamerasScreenPoints) {
  struct Case {
    const char* name;
    bool orthographic;
    Vector3 position, euler;
  };
  const Case cases[] = {{"from above", false, {0, 60, 0}, {90, 0, 0}},
                        {"tilted and turned", false, {5, 40, -30}, {55, 20, 0}},
                        {"orthographic from above", true, {0, 60, 0}, {90, 0, 0}}};
  for (const Case& c : cases) {
    auto object = Make(c.name);
    object->transform().SetPosition(c.position);
    object->transform().SetEulerAngles(c.euler);
    auto camera = object->AddComponent<engine::Camera>();
    camera->orthographic = c.orthographic;
    camera->orthographicSize = 20;
    // The same 1080 x 1920 is passed to the view's WorldToScreenPoint below, so both results are
    // in the same pixels and can be compared directly.
    camera->pixelWidth = 1080;
    camera->pixelHeight = 1920;
    const auto view = engine::MakeCameraView(*camera, camera->aspect());
    for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{8, 0, 12}, Vector3{-6, 2, -9}}) {
      const Vector3 drawn = view.WorldToScreenPoint(point, 1080, 1920);
      const Vector3 expected = camera->WorldToScreenPoint(point);
      EXPECT_NEAR(drawn.x, expected.x, 0.5f) << c.name;
      EXPECT_NEAR(drawn.y, expected.y, 0.5f) << c.name;
      EXPECT_NEAR(drawn.z, expected.z, 1e-3f) << c.name;
    }
    object->SetActive(false);
  }
  // Seen from above, +x is to the right and +z up the screen.
  auto top = Make("Top");
  top->transform().SetPosition({0, 50, 0});
  top->transform().SetEulerAngles({90, 0, 0});
  const auto view = engine::MakeCameraView(*top->AddComponent<engine::Camera>(), 0.5f);
  // The camera stands over the origin, which lands in the middle of a 100 x 200 screen at (50,
  // 100). A larger x is to the right and a larger y is further up.
  EXPECT_GT(view.WorldToScreenPoint({1, 0, 0}, 100, 200).x, 50);
  EXPECT_GT(view.WorldToScreenPoint({0, 0, 1}, 100, 200).y, 100);
}

TEST_F(RenderSceneTest, OverlaysRunInOrderAndClipsNest) {
  auto& overlays = engine::Overlays::Of(world);
  std::vector<int> ran;
  const int late = overlays.Add(5, [&](engine::DrawList2D&, engine::PixelSize) { ran.push_back(5); });
  overlays.Add(0, [&](engine::DrawList2D&, engine::PixelSize) { ran.push_back(0); });
  // This one shares order 0 with the overlay before it, and ties run in the order they were added.
  // Its exception has to be caught and logged inside Collect, so that the overlay of order 5 still
  // runs.
  overlays.Add(0, [&](engine::DrawList2D&, engine::PixelSize) {
    ran.push_back(1);
    throw std::runtime_error("broken overlay");
  });
  overlays.Add(-1, [&](engine::DrawList2D& list, engine::PixelSize screen) {
    ran.push_back(-1);
    list.PushClip({0, 0, 100, 100});
    // A nested clip is cut to the one around it: 50 to 150 inside 0 to 100 leaves 50 to 100 on
    // both axes, which is the rect {50, 50, 50, 50}.
    list.PushClip({50, 50, 100, 100});
    // The quad keeps its full corners, up to (300, 10), and carries the clip beside them. It is
    // recorded although it lies wholly above or below the clip's range of 50 to 100 in y.
    list.AddRect({0, 0, static_cast<float>(screen.width), 10}, Color::White());
    list.PopClip();
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.PopClip();
    list.PopClip();  // one too many: ignored
    list.AddRect({0, 0, 10, 10}, Color::White());
  });
  engine::DrawList2D list;
  overlays.Collect(list, {300, 400});
  EXPECT_EQ(ran, (std::vector<int>{-1, 0, 1, 5}));
  EXPECT_TRUE(LoggedPart("broken overlay"));
  ASSERT_EQ(list.quads().size(), 3u);
  EXPECT_EQ(list.quads()[0].clip, (engine::Rect{50, 50, 50, 50}));
  EXPECT_EQ(list.quads()[0].corners[2], (engine::Vector2{300, 10}));
  EXPECT_EQ(list.quads()[1].clip, (engine::Rect{0, 0, 100, 100}));
  // After the last pop a quad has no clip at all, which is different from an empty one. The extra
  // pop must not disturb that.
  EXPECT_FALSE(list.quads()[2].clip.has_value());
  // Removal goes by the number Add returned. The overlay that threw stays registered and runs
  // again in the second Collect.
  overlays.Remove(late);
  ran.clear();
  list.Clear();
  overlays.Collect(list, {300, 400});
  EXPECT_EQ(ran, (std::vector<int>{-1, 0, 1}));
}

}  // namespace
