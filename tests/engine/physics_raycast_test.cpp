// Ray queries: the edge rules (origin on a face, grazing, starting inside, the maximum
// distance), turned and scaled boxes, layer masks, triggers, the order of all-hits queries,
// and boxes that move, change or switch off between queries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "support/physics_fixture.h"

namespace enginetest {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

// The maximum distance for rays without a limit. TreeFollowsMovingBoxes also uses it as the
// "nothing found" result of its own search.
constexpr float kInf = Physics::kInfinity;

class Raycasts : public PhysicsFixture {};

// Keeps the order of the hits, so a test can check the sorting and the membership in one
// comparison.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& hit : hits) names.push_back(hit.gameObject()->name());
  return names;
}

// One box spanning x 9..11, y -1..1, z -1..1.
TEST_F(Raycasts, EdgeRulesOfOneBox) {
  Box("Box", {.position = {10, 0, 0}, .size = {2, 2, 2}});
  // Rows that expect a miss leave distance and normal at zero, because the loop skips those checks
  // for them.
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float max;
    bool hits;
    float distance;
    Vector3 normal;
  };
  // The slanted row: from (0, -2, 0) along (10, 2, 0) the ray reaches x = 9 after 0.9 of the
  // direction, at y = -0.2, which is within the face. The length of (9, 1.8, 0) is sqrt(81 +
  // 3.24), about 9.18.
  const Case cases[] = {
      {"enters the near face", {0, 0, 0}, {1, 0, 0}, kInf, true, 9, {-1, 0, 0}},
      {"direction need not be unit", {0, 0, 0}, {5, 0, 0}, kInf, true, 9, {-1, 0, 0}},
      {"from above", {10, 5, 0}, {0, -1, 0}, kInf, true, 4, {0, 1, 0}},
      {"slanted", {0, -2, 0}, {10, 2, 0}, kInf, true, std::sqrt(81.0f + 3.24f), {-1, 0, 0}},
      {"origin on the face, going in", {9, 0, 0}, {1, 0, 0}, kInf, true, 0, {-1, 0, 0}},
      {"origin on the face, going out", {9, 0, 0}, {-1, 0, 0}, kInf, true, 0, {-1, 0, 0}},
      {"origin on the face, slanting in", {9, 0.5f, 0.5f}, {1, -1, 0}, kInf, true, 0, {-1, 0, 0}},
      {"origin on the far face", {11, 0, 0}, {1, 0, 0}, kInf, true, 0, {1, 0, 0}},
      {"origin on an edge, going in", {9, 1, 0}, {1, -1, 0}, kInf, true, 0, {-1, 0, 0}},
      {"grazes the top face", {0, 1, 0}, {1, 0, 0}, kInf, false, 0, {}},
      {"grazes the bottom face", {0, -1, 0.5f}, {1, 0, 0}, kInf, false, 0, {}},
      {"grazes a side face", {0, 0, 1}, {1, 0, 0}, kInf, false, 0, {}},
      {"runs along the top face from its edge", {9, 1, 0}, {1, 0, 0}, kInf, false, 0, {}},
      {"just inside the top face", {0, 0.999f, 0}, {1, 0, 0}, kInf, true, 9, {-1, 0, 0}},
      {"just above the top face", {0, 1.001f, 0}, {1, 0, 0}, kInf, false, 0, {}},
      {"starts inside", {10, 0, 0}, {1, 0, 0}, kInf, false, 0, {}},
      {"points away", {0, 0, 0}, {-1, 0, 0}, kInf, false, 0, {}},
      {"face exactly at the maximum counts", {0, 0, 0}, {1, 0, 0}, 9, true, 9, {-1, 0, 0}},
      {"face just beyond the maximum", {0, 0, 0}, {1, 0, 0}, 8.99f, false, 0, {}},
      {"origin on the face with no reach", {9, 0, 0}, {1, 0, 0}, 0, true, 0, {-1, 0, 0}},
      {"negative maximum", {9, 0, 0}, {1, 0, 0}, -1, false, 0, {}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, kInf, false, 0, {}},
  };
  for (const Case& c : cases) {
    // Adds the row's text to any failure below, which would otherwise name only the shared line.
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit, c.max), c.hits);
    if (!c.hits) continue;
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
    EXPECT_TRUE(Near(hit.normal, c.normal));
    // Distances are in world units, not multiples of the direction. For direction (5, 0, 0) and
    // distance 9 the point is (9, 0, 0), so the direction is normalized before it is scaled.
    EXPECT_TRUE(Near(hit.point, c.origin + c.direction.Normalized() * c.distance));
    EXPECT_EQ(hit.gameObject()->name(), "Box");
  }
}

// Turned and scaled boxes: the rules hold after rotation rounding.
TEST_F(Raycasts, TurnedAndScaledBoxes) {
  // A car of 18 x 30 turned to lie along x: it spans x -15..15, z -9..9.
  Box("Car", {.position = {0, -4, 0}, .size = {18, 2, 30}, .euler = {0, 90, 0}});
  // A box under a parent scaled 2 along x: spans x 39..41 once scaled.
  auto parent = Make("Parent");
  parent->transform().SetPosition({40, 0, 0});
  // A box without a given size is 1 wide, so this scale makes the child 2 wide. Its near face is
  // at x = 39, 19 units from the ray that starts at x = 20.
  parent->transform().SetLocalScale({2, 1, 1});
  Box("Scaled", {.position = {40, 0, 0}}, &parent->transform());
  // A box turned 45 degrees; one face looks towards (-1, 0, -1) from (0, 0, 100).
  Box("Diamond", {.position = {0, 0, 100}, .size = {2, 2, 2}, .euler = {0, 45, 0}});
  struct Case {
    const char* what;
    Vector3 origin, direction;
    bool hits;
    const char* name;
    float distance;
    Vector3 normal;
  };
  // A unit normal halfway between two axes has two components of this size, about 0.707.
  const float s = std::sqrt(0.5f);
  // The Diamond row aims from (-5, 0, 95) at the box's centre, 5 * sqrt(2) or about 7.07 away. The
  // face it meets is half the size, 1, before the centre, so the hit is at about 6.07.
  const Case cases[] = {
      {"turned box, end face", {-30, -4, 0}, {1, 0, 0}, true, "Car", 15, {-1, 0, 0}},
      {"turned box, side face", {0, -4, -30}, {0, 0, 1}, true, "Car", 21, {0, 0, -1}},
      {"origin on the turned side face", {5, -4, -9}, {0, 0, 1}, true, "Car", 0, {0, 0, -1}},
      {"grazes the turned side face", {-30, -4, -9}, {1, 0, 0}, false, "", 0, {}},
      {"grazes the turned end face", {-15, -4, -30}, {0, 0, 1}, false, "", 0, {}},
      {"scaled child", {20, 0, 0}, {1, 0, 0}, true, "Scaled", 19, {-1, 0, 0}},
      {"face of a 45-degree box", {-5, 0, 95}, {1, 0, 1}, true, "Diamond", 5 * std::sqrt(2.0f) - 1, {-s, 0, -s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit), c.hits);
    if (!c.hits) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.name);
    // The turned boxes go through rotation arithmetic, so distances get a small absolute tolerance
    // here. This also suits the row that expects exactly 0.
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(Near(hit.normal, c.normal));
  }
}

// Cars of neighbouring lanes, flush end to end: the edge rays of a sideways move run along
// the shared faces and pass; the lane's next car in line is seen.
TEST_F(Raycasts, EdgeRaysOfFlushNeighboursPass) {
  // The rays start inside this box or on its end faces. Its layer is left out of the default mask,
  // so the car that casts them is not found.
  Box("Self", {.position = {0, 0, 0}, .size = {18, 2, 30}, .layer = LayerMask::kIgnoreRaycast});
  // This box spans z -55..-15, Self -15..15 and Ahead 15..45, so the rays at z = -15 and z = 15
  // lie exactly in the shared faces.
  Box("Behind", {.position = {0, 0, -35}, .size = {18, 2, 40}});
  Box("Ahead", {.position = {0, 0, 30}, .size = {18, 2, 30}});
  // Spans x 35..45 and z -5..5: only the middle ray can reach it, at distance 35.
  Box("Wall", {.position = {40, 0, 0}, .size = {10, 2, 10}});
  const Vector3 c{0, 0, 0};
  for (Vector3 origin : {c, c - Vector3{0, 0, 15}, c + Vector3{0, 0, 15}}) {
    RaycastHit hit;
    const bool hits = Physics::Raycast(origin, {1, 0, 0}, hit, 500);
    if (origin.z == 0) {
      ASSERT_TRUE(hits);
      EXPECT_EQ(hit.gameObject()->name(), "Wall");
      EXPECT_FLOAT_EQ(hit.distance, 35);
    } else {
      EXPECT_FALSE(hits) << "edge ray at z " << origin.z << " hit " << hit.gameObject()->name();
    }
  }
  RaycastHit up;
  // Along the lane Self is skipped and the near face of Ahead is at 30 - 15 = 15.
  ASSERT_TRUE(Physics::Raycast(c, {0, 0, 1}, up, 500));
  EXPECT_EQ(up.gameObject()->name(), "Ahead");
  EXPECT_FLOAT_EQ(up.distance, 15);
}

// The four boxes stand in line, so the name of the first hit shows which layers a mask let
// through. The trigger is nearest of all, yet no query here reports it, even with every layer in
// the mask.
TEST_F(Raycasts, LayerMasksAndTriggers) {
  Box("Trigger", {.position = {3, 0, 0}, .trigger = true});
  Box("Ignored", {.position = {5, 0, 0}, .layer = LayerMask::kIgnoreRaycast});
  Box("Plain", {.position = {10, 0, 0}});
  Box("Obstacle", {.position = {20, 0, 0}, .layer = LayerMask::kObstacle});
  struct Case {
    const char* what;
    engine::LayerBits mask;
    const char* first;  // nullptr: no hit
  };
  const Case cases[] = {
      {"default mask skips Ignore Raycast", Physics::kDefaultRaycastLayers, "Plain"},
      {"every layer", Physics::kAllLayers, "Ignored"},
      {"Obstacle only", LayerMask::GetMask({"Obstacle"}), "Obstacle"},
      {"two names", LayerMask::GetMask({"Obstacle", "Ignore Raycast"}), "Ignored"},
      {"unknown names add nothing", LayerMask::GetMask({"NoSuchLayer"}), nullptr},
      {"no layer", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool hits = Physics::Raycast(Vector3{0, 0, 0}, Vector3{1, 0, 0}, hit, kInf, c.mask);
    ASSERT_EQ(hits, c.first != nullptr);
    // When no hit is expected, first is null and hit has no object to name, so the comparison runs
    // only after a hit.
    if (hits) {
      EXPECT_EQ(hit.gameObject()->name(), c.first);
    }
  }
  EXPECT_THAT(Names(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{1, 0, 0}, kInf, Physics::kAllLayers)),
              ::testing::ElementsAre("Ignored", "Plain", "Obstacle"));
}

TEST_F(Raycasts, LayerNames) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 8);
  // Names match with their exact case, and an unknown or empty name gives -1.
  EXPECT_EQ(LayerMask::NameToLayer("ignore raycast"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // Each name sets the bit of its layer number: 1 << 0 for Default and 1 << 5 for UI.
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), 0b100001u);
  // Layer 2 already has a name and refuses a new one. Layer 30 takes one and can be looked up
  // right after.
  EXPECT_FALSE(LayerMask::DefineLayer(2, "Mine"));
  EXPECT_TRUE(LayerMask::DefineLayer(30, "Scenery"));
  EXPECT_EQ(LayerMask::NameToLayer("Scenery"), 30);
  // Together these two lines prove that the default mask is every layer except number 2: that bit
  // is off, and adding it gives the full mask.
  EXPECT_EQ(Physics::kDefaultRaycastLayers & LayerMask::Bit(2), 0u);
  EXPECT_EQ(Physics::kDefaultRaycastLayers | LayerMask::Bit(2), Physics::kAllLayers);
}

TEST_F(Raycasts, AllHitsNearestFirstWithinReach) {
  // Made far to near, so joining order and distance order differ.
  Box("Far", {.position = {30, 0, 0}});
  // Both Tie boxes have their front face at x = 19.5, and TieA spans y -0.3..0.7, so a ray at y =
  // 0 meets both at the same distance. The one that joined first must come first.
  Box("TieB", {.position = {20, 0, 0}, .size = {1, 1, 1}});
  Box("TieA", {.position = {20, 0.2f, 0}, .size = {1, 1, 1}});  // same front face, joined later
  Box("Near", {.position = {10, 0, 0}});
  Box("Trigger", {.position = {15, 0, 0}, .trigger = true});
  // Spans y 4.5..5.5, so the ray along y = 0 passes below it.
  Box("Aside", {.position = {20, 5, 0}});
  const auto all = Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{1, 0, 0});
  EXPECT_THAT(Names(all), ::testing::ElementsAre("Near", "TieB", "TieA", "Far"));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_FLOAT_EQ(all[0].distance, 9.5f);
  EXPECT_FLOAT_EQ(all[3].distance, 29.5f);
  EXPECT_TRUE(Near(all[3].point, {29.5f, 0, 0}));
  // The reach is inclusive, as for the single hit.
  EXPECT_THAT(Names(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{1, 0, 0}, 19.5f)),
              ::testing::ElementsAre("Near", "TieB", "TieA"));
  // 0.1 short of the Tie boxes' faces, so both drop out together.
  EXPECT_THAT(Names(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{1, 0, 0}, 19.4f)), ::testing::ElementsAre("Near"));
  EXPECT_TRUE(Physics::RaycastAll(Vector3{0, 0, 0}, Vector3{-1, 0, 0}).empty());
}

// The queries follow moves, shape changes and switching between two queries in one frame.
TEST_F(Raycasts, QueriesSeeTheCurrentScene) {
  auto parent = Make("Parent");
  auto box = Box("Box", {.position = {10, 0, 0}}, &parent->transform());
  const Vector3 o{0, 0, 0}, x{1, 0, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(o, x, hit));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  // The hit refers to the very collider that was made, and its transform is that collider's
  // transform.
  EXPECT_EQ(hit.collider.Get(), box.Get());
  EXPECT_EQ(hit.transform().Get(), &box->transform());

  box->transform().SetPosition({20, 0, 0});
  ASSERT_TRUE(Physics::Raycast(o, x, hit));
  EXPECT_FLOAT_EQ(hit.distance, 19.5f);

  // The child's centre goes from x = 20 to 15, which puts its near face at 14.5.
  parent->transform().SetPosition({-5, 0, 0});  // moves the child with it
  ASSERT_TRUE(Physics::Raycast(o, x, hit));
  EXPECT_FLOAT_EQ(hit.distance, 14.5f);

  // The centre offset of 2 moves the box's middle to 15 + 2 = 17, and half of the new width is
  // 1.5, so the near face is at 15.5.
  box->SetSize({3, 1, 1});
  box->SetCenter({2, 0, 0});
  ASSERT_TRUE(Physics::Raycast(o, x, hit));
  EXPECT_FLOAT_EQ(hit.distance, 15.5f);

  box->isTrigger = true;
  EXPECT_FALSE(Physics::Raycast(o, x, hit));
  box->isTrigger = false;

  box->gameObject().SetLayer(LayerMask::kIgnoreRaycast);
  EXPECT_FALSE(Physics::Raycast(o, x, hit));
  // The Obstacle layer is in the default mask, so leaving the ignored layer makes the box visible
  // again without any other change.
  box->gameObject().SetLayer(LayerMask::kObstacle);
  EXPECT_TRUE(Physics::Raycast(o, x, hit));

  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(o, x, hit));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(o, x, hit));

  parent->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(o, x, hit));
  parent->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(o, x, hit));

  // Destroying the parent takes the child's collider with it. The earlier hit still holds a
  // reference to that collider, which must then test as empty.
  world.DestroyImmediate(*parent);
  EXPECT_FALSE(Physics::Raycast(o, x, hit));
  EXPECT_FALSE(hit.collider) << "an old hit reads as empty once its collider is destroyed";
}

TEST_F(Raycasts, DeferredDestroyStillHitUntilTheFrameEnds) {
  auto box = Box("Box", {.position = {10, 0, 0}});
  // Destroy only marks the object; it goes when the frame ends, so a query before Frame() still
  // finds it.
  world.Destroy(box->gameObject());
  EXPECT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{1, 0, 0}));
  world.Frame();
  EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3{1, 0, 0}));
}

// A ray cast through the collider itself tests that one box. The layer and trigger filters belong
// to the scene queries, but the maximum distance still counts: 9 is short of the face at 9.5.
TEST_F(Raycasts, ColliderRaycastIgnoresLayerAndTriggerFlag) {
  auto box = Box("Box", {.position = {10, 0, 0}, .layer = LayerMask::kIgnoreRaycast, .trigger = true});
  RaycastHit hit;
  ASSERT_TRUE(box->Raycast(engine::Ray({0, 0, 0}, {1, 0, 0}), hit, 100));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_EQ(hit.collider.Get(), box.Get());
  EXPECT_FALSE(box->Raycast(engine::Ray({0, 0, 0}, {1, 0, 0}), hit, 9));
}

// A turn of 90 degrees swaps the half sizes 9 and 15 between x and z. The centre offset lifts y
// from -4 to -3, so the minimum corner is (5 - 15, -3 - 1, 10 - 9) = (-10, -4, 1).
TEST_F(Raycasts, BoundsAreTheWorldBoxOfTheTurnedCollider) {
  auto box = Box("Car", {.position = {5, -4, 10}, .size = {18, 2, 30}, .euler = {0, 90, 0}});
  box->SetCenter({0, 1, 0});
  const engine::Bounds b = box->bounds();
  EXPECT_TRUE(Near(b.center, {5, -3, 10}));
  EXPECT_TRUE(Near(b.extents, {15, 1, 9}));
  EXPECT_TRUE(Near(b.min(), {-10, -4, 1}));
  // A 45-degree turn widens the box.
  box->transform().SetEulerAngles({0, 45, 0});
  box->SetSize({2, 2, 2});
  // The 2 x 2 footprint now points a corner along x, so the extent is half its diagonal, about
  // 1.414 instead of 1.
  EXPECT_NEAR(box->bounds().extents.x, std::sqrt(2.0f), 1e-5f);
}

// Many boxes: the single hit is the nearest of the all-hits list, whatever the tree does.
TEST_F(Raycasts, NearestOfManyMatchesTheFullList) {
  // Cells where i and k differ by a multiple of 5 stay empty, such as k = 0, 5 and 10 for i = 0.
  // The gaps, depths of 6 to 8 and turns of 15 degrees per column keep the layout irregular but
  // repeatable.
  for (int i = 0; i < 12; ++i)
    for (int k = 0; k < 12; ++k)
      if ((i * 7 + k * 3) % 5 != 0)
        Box("B", {.position = {static_cast<float>(i) * 10, 0, static_cast<float>(k) * 10},
                  .size = {6, 2, 6.0f + static_cast<float>(i % 3)},
                  .euler = {0, static_cast<float>(i) * 15, 0}});
  int compared = 0;
  for (int r = 0; r < 40; ++r) {
    // Origin and angle both come from r, so each run casts the same 40 rays in many directions.
    const Vector3 origin{-20.0f + r, 0.3f, -15.0f + r * 2.5f};
    const Vector3 direction{std::cos(r * 0.7f), 0, std::sin(r * 0.7f)};
    RaycastHit hit;
    const auto all = Physics::RaycastAll(origin, direction, 300);
    ASSERT_EQ(Physics::Raycast(origin, direction, hit, 300), !all.empty());
    if (all.empty()) continue;
    ++compared;
    EXPECT_FLOAT_EQ(hit.distance, all.front().distance);
  }
  // Rays that hit nothing are skipped above, so this makes sure that more than half of them really
  // compared two distances.
  EXPECT_GT(compared, 20);
}

// Boxes moved one at a time, a few or many per query: the query matches a plain search over
// every box, whether the tree was refitted or built again.
TEST_F(Raycasts, TreeFollowsMovingBoxes) {
  std::vector<engine::Ref<engine::BoxCollider>> boxes;
  for (int i = 0; i < 60; ++i)
    boxes.push_back(Box(
        "B", {.position = {static_cast<float>(i % 10) * 12, 0, static_cast<float>(i / 10) * 12}, .size = {5, 2, 5}}));
  // The reference answer: asks each box directly, without the scene query, and returns kInf when
  // none is hit. Its reach of 1000 must match the query below, or the two could disagree about far
  // boxes.
  auto nearest = [&](const engine::Ray& ray) {
    float best = kInf;
    for (const auto& box : boxes) {
      RaycastHit hit;
      if (box->Raycast(ray, hit, 1000) && hit.distance < best) best = hit.distance;
    }
    return best;
  };
  int checked = 0;
  for (int step = 0; step < 200; ++step) {
    const int moves = step % 25 == 0 ? 30 : 1;  // now and then a quarter and more at once
    for (int m = 0; m < moves; ++m) {
      // 13 shares no factor with 60, so the 30 moves of a busy step touch 30 different boxes. Step
      // 0 starts with 0, 13, 26, 39, 52, 5.
      auto& box = boxes[static_cast<std::size_t>((step * 7 + m * 13) % 60)];
      const float a = static_cast<float>(step * 31 + m * 17);
      // The remainders keep x below 120 and z below 70, so boxes stay in the area the rays cross.
      // They may overlap, which does not affect the nearest distance.
      box->transform().SetPosition({std::fmod(a * 1.7f, 120.0f), 0, std::fmod(a * 2.3f, 70.0f)});
    }
    // Starts left of every box, whose faces reach x = -2.5 at the least, so no ray begins inside
    // one.
    const engine::Ray ray({-10, 0, static_cast<float>(step % 70)}, {1, 0, 0.05f * static_cast<float>(step % 5)});
    RaycastHit hit;
    const float expected = nearest(ray);
    ASSERT_EQ(Physics::Raycast(ray, hit, 1000), expected < kInf) << "step " << step;
    if (expected == kInf) continue;
    ++checked;
    EXPECT_FLOAT_EQ(hit.distance, expected) << "step " << step;
  }
  // Fails if too many steps ended in agreement on a miss, since those prove little about the tree.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace enginetest
