// Static batching: marked objects' meshes merged per material in world space, the objects
// kept, and a member that is moved, destroyed, switched off or changed leaving its batch
// without a trace. The last case draws offscreen (skipped without a GL context): batched and
// unbatched frames match pixel for pixel, before and after a member moves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "support/world_fixture.h"
#include "support/offscreen_window.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Ref;
using engine::Vector3;

// The allowance is an absolute distance. The largest coordinates compared here are around 111,
// where neighbouring floats lie less than 0.00001 apart, so 0.0001 leaves room for a few rounding
// steps.
bool Near(Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-4f; }

// The share of pixels whose colour differs by more than 3 levels in a channel: baking the
// points on the CPU may round an edge pixel the other way.
float Differing(const engine::Texture& a, const engine::Texture& b) {
  // Images of unequal size, or an empty one, count as wholly different. A failed read-back then
  // cannot pass as a match, and the division at the end never has zero pixels.
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1;
  int count = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    for (std::size_t k = 0; k < 3; ++k)
      if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > 3) {
        // The break leaves the channel loop, so a pixel counts once however many of its channels
        // differ. Alpha, the fourth byte, is not compared.
        ++count;
        break;
      }
  return static_cast<float>(count) / static_cast<float>(a.rgba.size() / 4);
}

class StaticBatchTest : public enginetest::WorldFixture {
 protected:
  // The position is set after parenting and in world space, so `at` is where the object stands
  // whatever the parent's pose. The material goes in through SetSharedMaterial because a copy per
  // object would leave nothing to merge.
  Ref<GameObject> Thing(std::string name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> material,
                        Vector3 at, engine::Transform* parent = nullptr) {
    auto object = Make(std::move(name), parent);
    object->transform().SetPosition(at);
    object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
  }
  // Looks for the object's renderer in the list of those drawn on their own. A batched member is
  // absent from it, just like one that is switched off, so the cases combine this with Contains or
  // the vertex count.
  bool Listed(const GameObject& object) {
    for (const auto& renderer : engine::RenderRegistry::Of(world).meshRenderers.Live())
      if (&renderer->gameObject() == &object) return true;
    return false;
  }
  engine::StaticBatching& batching() { return engine::StaticBatching::Of(world); }
  // Sums over all batches, so a member baked twice or left behind shows as 24 vertices too many.
  int BatchedVertices() {
    int count = 0;
    for (const auto& batch : batching().batches()) count += batch.mesh->vertexCount();
    return count;
  }

  // Several objects use this mesh at once. A case that wants to edit mesh data has to give its
  // member another mesh first, or the other members would change as well.
  std::shared_ptr<engine::Mesh> box_ = engine::MakeBoxMesh({2, 2, 2});  // 24 vertices
  std::shared_ptr<Material> stone_ = std::make_shared<Material>("Stone");
  std::shared_ptr<Material> road_ = std::make_shared<Material>("Road");
};

TEST_F(StaticBatchTest, MergesPerMaterialInWorldSpaceAndKeepsTheObjects) {
  auto glass = std::make_shared<Material>("Glass");
  glass->surface = Material::Surface::Transparent;
  auto holder = Make("Holder");
  holder->transform().SetPosition({100, 0, 0});
  holder->transform().SetEulerAngles({0, 90, 0});
  holder->transform().SetLocalScale({1, 3, 1});
  auto a = Thing("A", box_, stone_, {0, 0, 0});
  auto b = Thing("B", box_, stone_, {0, 0, 10}, &holder->transform());
  // Replaces the world position given to Thing. The holder's quarter turn takes local +z to world
  // +x, so B stands at (110, 0, 0).
  b->transform().SetLocalPosition({0, 0, 10});
  b->AddComponent<engine::BoxCollider>();
  auto plane = Thing("Plane", engine::MakePlaneMesh(), road_, {0, 0, 0});
  auto window = Thing("Window", box_, glass, {5, 0, 0});
  // Its mesh and material would fit the stone batch; being inactive is the only thing that keeps
  // it out.
  auto off = Thing("Off", box_, stone_, {0, 0, 0});
  off->SetActive(false);

  // Combine returns how many objects it newly took in: A, B and the plane. The transparent one,
  // the inactive one and the null Ref are passed over without an error.
  EXPECT_EQ(batching().Combine({a, b, plane, window, off, Ref<GameObject>{}}), 3);
  ASSERT_EQ(batching().batches().size(), 2u);
  EXPECT_EQ(batching().memberCount(), 3u);
  // Batches stand in the order their materials were first met, so stone comes from A at index 0
  // and road from the plane at index 1.
  const auto& stone = batching().batches()[0];
  EXPECT_EQ(stone.material, stone_);
  EXPECT_EQ(stone.mesh->vertexCount(), 48);
  EXPECT_EQ(stone.mesh->triangleCount(), 2 * box_->triangleCount());
  EXPECT_EQ(batching().batches()[1].material, road_);

  // B's box: at (100, 0, 0) + turn(0, 90, 0) * (0, 0, 10), three times as tall; its top faces up.
  const engine::MeshData& baked = stone.mesh->data();
  // A covers x from -1 to 1 and B from 109 to 111, which puts the middle at 55. B's threefold
  // height reaches y = 3.
  EXPECT_TRUE(Near(stone.mesh->bounds().center, {55, 0, 0}));
  EXPECT_TRUE(Near(stone.mesh->bounds().max(), {111, 3, 1}));
  const engine::MeshData& own = box_->data();
  for (int i = 0; i < box_->vertexCount(); ++i) {
    // Members are baked one after the other in the order given, so B's vertex i follows the whole
    // of A's mesh: index i + 24.
    const auto j = static_cast<std::size_t>(i) + own.vertices.size();
    EXPECT_TRUE(Near(baked.vertices[j], b->transform().TransformPoint(own.vertices[i]))) << i;
    // Rotation alone is enough for the expected normal, since a box's normals lie along its axes
    // and the holder's stretch in y does not tilt them.
    EXPECT_TRUE(Near(baked.normals[j], (b->transform().rotation() * own.normals[i]).Normalized())) << i;
  }

  // The objects stay, renderers enabled, out of the draw list while batched; the
  // transparent one and the switched-off one are untouched.
  for (const auto& object : {a, b, plane}) {
    // Batching takes the renderer out of the draw list without touching its enabled flag, so game
    // code reading that flag sees no difference.
    EXPECT_TRUE(object->GetComponent<MeshRenderer>()->enabled()) << object->name();
    EXPECT_TRUE(engine::StaticBatching::Contains(*object->GetComponent<MeshRenderer>())) << object->name();
    EXPECT_FALSE(Listed(*object)) << object->name();
  }
  EXPECT_TRUE(b->GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(Listed(*window));
  EXPECT_FALSE(engine::StaticBatching::Contains(*off->GetComponent<MeshRenderer>()));
  // Coming on later does not put it into the batch it was passed over for; it draws itself until
  // it is marked again.
  off->SetActive(true);
  EXPECT_TRUE(Listed(*off));

  // Marking again adds nothing twice; a later mark joins the batch of its material.
  auto c = Thing("C", box_, road_, {0, 0, -20});
  // A is already a member and is not counted or baked again. C uses the road material, so it
  // extends the plane's batch.
  EXPECT_EQ(batching().Combine({a, c}), 1);
  EXPECT_EQ(batching().batches()[1].mesh->vertexCount(), engine::MakePlaneMesh()->vertexCount() + 24);
}

// Every row starts from the same batch of two, applies one change to the member or its parent, and
// expects the same remainder: one baked box at (-10, 0, 0). What differs is whether the member
// then draws itself.
TEST_F(StaticBatchTest, AMemberThatMovesGoesOrChangesLeavesWithoutAGhost) {
  const struct {
    const char* what;
    // The lambdas capture nothing, so whatever a change needs is handed in here, including the
    // second material.
    std::function<void(GameObject& member, GameObject& parent, engine::World& world, const std::shared_ptr<Material>& road)>
        change;
    bool drawsItself;  // afterwards, on its own
  } cases[] = {
      {"moved", [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>&) { m.transform().Translate({0, 0, 5}); }, true},
      {"parent moved", [](GameObject&, GameObject& p, engine::World&, const std::shared_ptr<Material>&) { p.transform().Rotate({0, 10, 0}); }, true},
      {"moved, then more changes elsewhere than are remembered",
       [](GameObject& m, GameObject&, engine::World& w, const std::shared_ptr<Material>&) {
         m.transform().Translate({0, 0, 5});
         auto busy = w.CreateGameObject("Busy");
         // The <= makes one more pose change than the log holds, so the member's own move is no
         // longer among the remembered ones. The move still has to be noticed, without relying on
         // that entry.
         for (std::uint64_t i = 0; i <= engine::Transform::kPoseLogSize; ++i)
           busy->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
         w.DestroyImmediate(*busy);
       },
       true},
      {"put under another parent",
       [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>&) { m.transform().SetParent(nullptr); }, true},
      {"destroyed", [](GameObject& m, GameObject&, engine::World& w, const std::shared_ptr<Material>&) { w.Destroy(m); }, false},
      {"parent destroyed", [](GameObject&, GameObject& p, engine::World& w, const std::shared_ptr<Material>&) { w.Destroy(p); }, false},
      {"switched off", [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>&) { m.SetActive(false); }, false},
      {"parent switched off", [](GameObject&, GameObject& p, engine::World&, const std::shared_ptr<Material>&) { p.SetActive(false); }, false},
      {"filter removed",
       [](GameObject& m, GameObject&, engine::World& w, const std::shared_ptr<Material>&) { w.Destroy(*m.GetComponent<engine::MeshFilter>()); },
       true},
      {"renderer disabled",
       [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>&) { m.GetComponent<MeshRenderer>()->SetEnabled(false); }, false},
      {"own material", [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>&) { m.GetComponent<MeshRenderer>()->material(); },
       true},
      {"other material",
       [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>& road) {
         // The new material does not carry the member over into another batch. It leaves the stone
         // one and draws itself.
         m.GetComponent<MeshRenderer>()->SetSharedMaterial(road);
       },
       true},
      {"other mesh",
       [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>&) { m.GetComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh(); },
       true},
      {"mesh data changed",
       [](GameObject& m, GameObject&, engine::World&, const std::shared_ptr<Material>&) {
         // A copy of the box data in a mesh of its own, so that the edit below reaches this member
         // and not the one that stays.
         auto mesh = std::make_shared<engine::Mesh>("Own", engine::MakeBoxMesh()->data());
         m.GetComponent<engine::MeshFilter>()->mesh = mesh;
         // re-marked with its own mesh, then the mesh is edited
         auto& batching = engine::StaticBatching::Of(m.world());
         // Swapping the mesh already makes the member leave. Refresh settles that first, so that
         // Combine takes it in again with the new mesh and the SetData call is the change being
         // tested.
         batching.Refresh();
         batching.Combine({m.SelfRef()});
         mesh->SetData(engine::MakeBoxMesh({3, 3, 3})->data());
       },
       true},
  };
  // All rows share one world and one StaticBatching, so each must clear up after itself; a
  // leftover object would upset the next row's counts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto parent = Make("Parent");
    auto member = Thing("Member", box_, stone_, {10, 0, 0}, &parent->transform());
    auto stays = Thing("Stays", box_, stone_, {-10, 0, 0});
    batching().Combine({member, stays});
    ASSERT_EQ(BatchedVertices(), 48);

    c.change(*member, *parent, world, road_);
    world.Frame();  // a destroyed object goes at the end of the frame
    world.Frame();
    // Only the member that stayed is baked, where it stands.
    ASSERT_EQ(batching().batches().size(), 1u);
    EXPECT_EQ(BatchedVertices(), 24);
    EXPECT_TRUE(Near(batching().batches()[0].mesh->bounds().center, {-10, 0, 0}));
    EXPECT_EQ(batching().memberCount(), 1u);
    // The one that stays is still drawn through the batch, so it must not appear in the draw list
    // as well, or it would be drawn twice.
    EXPECT_TRUE(Listed(*stays) == false);
    // The Ref turns false once its object is destroyed, so the member is not dereferenced in the
    // two rows that destroy it.
    const bool alive = static_cast<bool>(member);
    EXPECT_EQ(alive && Listed(*member), c.drawsItself);
    if (alive) {
      EXPECT_FALSE(engine::StaticBatching::Contains(*member->GetComponent<MeshRenderer>()));
    }
    // Switched back on, it draws itself and never joins again by itself.
    if (alive && !c.drawsItself) {
      // All three switches are set because the row may have turned off any one of them. The parent
      // still exists here, as a member that is alive but not drawn was only switched off or
      // disabled.
      parent->SetActive(true);
      member->SetActive(true);
      member->GetComponent<MeshRenderer>()->SetEnabled(true);
      world.Frame();
      EXPECT_TRUE(Listed(*member));
      EXPECT_EQ(BatchedVertices(), 24);
    }
    world.DestroyImmediate(*stays);
    // Destroying the parent takes a child member with it, so each Ref is tested just before use.
    // In the row that reparents, the member outlives the parent and needs its own call.
    if (parent) world.DestroyImmediate(*parent);
    if (member) world.DestroyImmediate(*member);
    world.Frame();
    EXPECT_TRUE(batching().batches().empty()) << "a batch without members is dropped";
  }
}

// Members hear of their own changes: objects coming and going, switched, reparented or
// changed elsewhere cost no look at the members; a moved member is the only one looked at.
TEST_F(StaticBatchTest, OnlyAMembersOwnChangesCostLooksAtMembers) {
  auto level = Make("Level");
  std::vector<Ref<GameObject>> members;
  for (int i = 0; i < 4; ++i) members.push_back(Thing("Wall", box_, stone_, {10.0f * i, 0, 0}, &level->transform()));
  batching().Combine(members);
  // The frames let the work caused by creating and combining finish, so the count read next is a
  // baseline for later changes only.
  world.Frame();
  world.Frame();
  const auto looks = batching().memberLooks();

  auto holder = Make("Holder");
  for (int frame = 0; frame < 3; ++frame) {
    auto sound = Make("sound_CarHorn");  // made and gone within the frame
    world.Destroy(*sound);
    // The car is never marked, so it is no member, although it uses the same box mesh as the
    // walls. What follows are changes that would make a member leave, and here they must cost
    // nothing.
    auto car = Thing("Car", box_, road_, {0, 0, 50}, &holder->transform());  // drawn by itself
    car->GetComponent<engine::MeshFilter>()->mesh = engine::MakeBoxMesh();
    car->GetComponent<MeshRenderer>()->material();
    car->transform().SetParent(nullptr);
    car->SetActive(false);
    car->SetActive(true);
    world.Frame();
    world.Destroy(*car);
    world.Frame();
  }
  world.DestroyImmediate(*holder);
  world.Frame();
  EXPECT_EQ(batching().memberLooks(), looks) << "nothing of the members changed";
  EXPECT_EQ(batching().memberCount(), 4u);
  EXPECT_EQ(BatchedVertices(), 4 * 24);

  members[1]->transform().Translate({0, 0, 5});
  world.Frame();
  // The moved wall is found directly, so the cost is one look and not one for each of the four
  // members.
  EXPECT_EQ(batching().memberLooks(), looks + 1) << "the moved member alone";
  EXPECT_EQ(batching().memberCount(), 3u);
  EXPECT_TRUE(Listed(*members[1]));

  members[2]->GetComponent<MeshRenderer>()->SetEnabled(false);
  world.Frame();
  // Three members were left after the move, and the switch makes each of them be looked at once: 1
  // + 3 looks since the baseline. Only the disabled one leaves, which makes two.
  EXPECT_EQ(batching().memberLooks(), looks + 1 + 3) << "a member's own switch: every member";
  EXPECT_EQ(batching().memberCount(), 2u);
  EXPECT_FALSE(Listed(*members[2]));
  const auto later = batching().memberLooks();
  world.Frame();
  EXPECT_EQ(batching().memberLooks(), later) << "and no more looks after it";
}

// Batched and unbatched frames of the same scene, drawn offscreen.
class StaticBatchPixelsTest : public StaticBatchTest {
 protected:
  static constexpr int kWidth = 96, kHeight = 128;
  void SetUp() override {
    std::string error;
    window_ = enginetest::OpenOffscreenWindow(kWidth, kHeight, error);
    // GTEST_SKIP in SetUp returns at once and keeps the test body from running, so renderer_
    // staying null does no harm.
    if (!window_) GTEST_SKIP() << "No offscreen OpenGL context here: " << error;
    renderer_ = engine::Renderer::Attach(world, window_);
    ASSERT_NE(renderer_, nullptr);
    renderer_->presentFrames = false;
    auto camera = Make("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 60, -40});
    // Pitched down by 55 degrees from a height of 60, the view meets the ground about 42 ahead,
    // near (0, 0, 2), so the row of walls around the origin is in the picture.
    camera->transform().SetEulerAngles({55, 0, 0});
    camera->AddComponent<engine::Camera>();
    auto sun = Make("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    // Directional light makes the shading depend on the normals, so a wrongly baked normal would
    // show as a colour difference and not just as wrong data.
    sun->AddComponent<engine::DirectionalLight>()->intensity = 0.7f;
    engine::RenderSettings::Of(world).ambientLight = {0.3f, 0.3f, 0.3f};
  }
  // Runs a whole frame before reading back, so pending batch changes are applied in the picture,
  // and lastFrame() afterwards describes the same frame.
  engine::Texture Draw() {
    world.Frame();
    return renderer_->ReadPixels();
  }

  std::shared_ptr<engine::Window> window_;
  engine::Renderer* renderer_ = nullptr;
};

TEST_F(StaticBatchPixelsTest, FramesMatchUnbatchedWithFewerDrawsAndAMovedMemberLeavesNoGhost) {
  stone_->color = {0.8f, 0.3f, 0.2f};
  road_->color = {0.3f, 0.3f, 0.35f};
  const auto car = engine::MeshBuilder()
                       .Box({6, 2, 10}, {0.2f, 0.4f, 0.9f}, {{0, 1, 0}})
                       .Cylinder(1, 1, Color::Black(), {{3, 1, 3}, engine::Quaternion::Euler(0, 0, 90)}, 8)
                       .BuildMesh("Car");
  std::vector<Ref<GameObject>> marked;
  auto row = Make("Row");
  row->transform().SetEulerAngles({0, 15, 0});
  marked.push_back(Thing("Ground", engine::MakePlaneMesh({60, 60}), road_, {0, 0, 0}));
  for (int i = 0; i < 5; ++i) {
    auto thing = Thing("Wall", i % 2 ? car : box_, stone_, {}, &row->transform());
    // Replaces the zero position given to Thing: x runs from -16 to 16 in steps of 8 while z goes
    // 0, 4, 8, 0, 4, all inside the row's turn of 15 degrees.
    thing->transform().SetLocalPosition({-16.0f + 8 * i, 1, 4.0f * (i % 3)});
    // A negative scale on one axis reverses the winding of the triangles. The baked copy must
    // still show the same faces as the mirrored object drawn by itself.
    thing->transform().SetLocalScale({1, 1.0f + 0.5f * i, i == 3 ? -1.0f : 1.0f});  // one mirrored
    marked.push_back(thing);
  }
  // The reference has to be drawn before Combine, while every object still draws itself: one
  // ground and five walls make the six draws.
  const engine::Texture plain = Draw();
  const int plain_draws = renderer_->lastFrame().drawCalls;

  batching().Combine(marked);
  const engine::Texture batched = Draw();
  // Of 96 x 128 = 12288 pixels, 0.3 percent allows 36 to differ, enough for edge rounding but not
  // for a missing wall. The two draws are one per material.
  EXPECT_LT(Differing(batched, plain), 0.003f);
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 2);
  EXPECT_EQ(plain_draws, 6);

  // One wall moves: the frame is what the unbatched scene shows with it moved.
  marked[2]->transform().Translate({0, 0, 12});
  const engine::Texture moved = Draw();
  // Two batches remain and the moved wall draws itself, which makes three.
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 3);
  for (const auto& object : marked) object->GetComponent<MeshRenderer>()->SetEnabled(false);
  world.Frame();  // every member leaves
  EXPECT_TRUE(batching().batches().empty());
  // Members do not rejoin by themselves, so switching everything on again gives the unbatched
  // scene with the wall already moved, the reference for the frame drawn before.
  for (const auto& object : marked) object->GetComponent<MeshRenderer>()->SetEnabled(true);
  EXPECT_LT(Differing(Draw(), moved), 0.003f);
  // Guards the comparison above: if the move changed fewer than 123 pixels, a ghost of the wall at
  // its old place could go unnoticed.
  EXPECT_GT(Differing(moved, plain), 0.01f) << "the wall moved on screen";
}

}  // namespace
