// Colliders that move among many: queries and triggers see only where things are now, when
// one moves, when it moves through its parents or a new parent, when it is switched off or
// destroyed after moving, and when more transforms change between two queries than the
// change log holds, and when colliders join and leave between moves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/raycast_hit.h"
#include "support/physics_fixture.h"

namespace enginetest {
namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::Ref;
using engine::Vector3;

constexpr float kInf = Physics::kInfinity;

// A field of 20 x 20 unit boxes 4 apart (x and z 0..76, y 0), under one parent; rays come
// down from y = 10.
class MovesAmongMany : public PhysicsFixture {
 protected:
  MovesAmongMany() {
    field = Make("Field");
    for (int i = 0; i < 20; ++i)
      for (int k = 0; k < 20; ++k)
        boxes.push_back(Box("B" + std::to_string(i) + "_" + std::to_string(k),
                            {.position = {i * 4.0f, 0, k * 4.0f}}, &field->transform()));
    Warm();
  }
  // A query, so that the moves below come after the tree was built.
  void Warm() { Physics::Raycast(Vector3{-10, 0, 0}, Vector3{1, 0, 0}); }

  // The object hit by a ray straight down onto (x, z), or "" when nothing is.
  static std::string Below(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast(Vector3{x, 10, z}, Vector3{0, -1, 0}, hit)) return "";
    return hit.gameObject()->name();
  }
  // Every ray of a fan across the field answers as a plain search over the boxes does.
  void ExpectAsPlainSearch() {
    int hits = 0;
    for (int r = 0; r < 60; ++r) {
      const engine::Ray ray({-5.0f, 0.2f, r * 1.37f}, {1, 0, 0.03f * static_cast<float>(r % 7 - 3)});
      float best = kInf;
      for (const auto& box : boxes) {
        RaycastHit hit;
        if (box && box->isActiveAndEnabled() && box->Raycast(ray, hit, 1000) && hit.distance < best)
          best = hit.distance;
      }
      RaycastHit hit;
      ASSERT_EQ(Physics::Raycast(ray, hit, 1000), best < kInf) << "ray " << r;
      if (best == kInf) continue;
      ++hits;
      EXPECT_FLOAT_EQ(hit.distance, best) << "ray " << r;
    }
    EXPECT_GT(hits, 30);
  }

  Ref<engine::GameObject> field;
  std::vector<Ref<BoxCollider>> boxes;  // box i * 20 + k at (4i, 0, 4k)
};

// One box of 400 moves; a ray onto its old place misses it, one onto its new place hits it.
TEST_F(MovesAmongMany, TheMovedBoxIsHitAtItsNewPlaceOnly) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider&)> move;
    Vector3 now;  // where the box is afterwards
  };
  const Case cases[] = {
      {"moved by its transform", [](BoxCollider& b) { b.transform().SetPosition({30, 0, 2}); }, {30, 0, 2}},
      {"moved twice before the query",
       [](BoxCollider& b) {
         b.transform().SetPosition({30, 0, 2});
         b.transform().SetPosition({50, 0, 90});
       },
       {50, 0, 90}},
      {"moved far beyond the field", [](BoxCollider& b) { b.transform().SetPosition({500, 0, -300}); }, {500, 0, -300}},
      {"turned and grown",
       [](BoxCollider& b) {
         b.transform().SetPosition({2, 0, 30});
         b.transform().SetEulerAngles({0, 45, 0});
         b.SetSize({2, 1, 2});
       },
       {2, 0, 30}},
      {"a shape change alone", [](BoxCollider& b) { b.SetCenter({-2, 0, 2}); }, {38, 0, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider& moved = *boxes[10 * 20 + 10];  // at (40, 0, 40)
    c.move(moved);
    EXPECT_EQ(Below(c.now.x, c.now.z), "B10_10");
    EXPECT_EQ(Below(40, 40), "") << "the old place is empty";
    EXPECT_EQ(Below(36, 40), "B9_10") << "its neighbours stay";
    ExpectAsPlainSearch();
    // Back, for the next case.
    moved.transform().SetPosition({40, 0, 40});
    moved.transform().SetEulerAngles({0, 0, 0});
    moved.SetSize({1, 1, 1});
    moved.SetCenter({0, 0, 0});
    EXPECT_EQ(Below(40, 40), "B10_10");
    EXPECT_EQ(Below(c.now.x, c.now.z), c.now.x == 40 && c.now.z == 40 ? "B10_10" : "");
    Warm();
  }
}

// Moves through the hierarchy: the shared parent, a new parent and a chain deeper than the
// physics follows link by link.
TEST_F(MovesAmongMany, MovesThroughParents) {
  field->transform().SetPosition({0, 0, 100});
  EXPECT_EQ(Below(40, 140), "B10_10");
  EXPECT_EQ(Below(40, 40), "");
  field->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(Below(40, 40), "B10_10");

  // Under a new parent, then that parent moves.
  auto carrier = Make("Carrier");
  BoxCollider& moved = *boxes[3 * 20 + 3];  // at (12, 0, 12)
  moved.transform().SetParent(&carrier->transform());
  EXPECT_EQ(Below(12, 12), "B3_3");
  carrier->transform().SetPosition({0, 0, 200});
  EXPECT_EQ(Below(12, 212), "B3_3");
  EXPECT_EQ(Below(12, 12), "");
  ExpectAsPlainSearch();

  // Twelve levels deep; the top one moves.
  engine::Transform* parent = nullptr;
  Ref<engine::GameObject> top;
  for (int level = 0; level < 12; ++level) {
    auto link = Make("Link" + std::to_string(level), parent);
    if (!top) top = link;
    parent = &link->transform();
  }
  boxes.push_back(Box("Deep", {.position = {-20, 0, -20}}, parent));
  EXPECT_EQ(Below(-20, -20), "Deep");
  top->transform().SetPosition({-10, 0, 0});
  EXPECT_EQ(Below(-30, -20), "Deep");
  EXPECT_EQ(Below(-20, -20), "");
}

// A turned and scaled box under a turned and scaled parent shifts, turns, grows, changes
// shape and parent in turn; after each change, rays at it along the axes answer bit for bit
// as its own ray test, which works its pose out afresh from the root.
TEST_F(MovesAmongMany, ShiftsKeepTheTurnUntilItChanges) {
  auto carrier = Make("Carrier");
  carrier->transform().SetPosition({-30, 0, -30});
  carrier->transform().SetEulerAngles({10, 30, 0});
  carrier->transform().SetLocalScale({1.5f, 0.5f, 2});
  Ref<BoxCollider> box = Box("Turned", {.position = {-30, 1, -30}, .size = {2, 1, 3}, .euler = {0, 20, 5}},
                             &carrier->transform());
  engine::Transform& t = box->transform();
  const auto shift = [&t](Vector3 by) { return [&t, by] { t.SetLocalPosition(t.localPosition() + by); }; };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"shifted", shift({0.5f, 0, 0.25f})},
      {"shifted again", shift({-0.125f, 0.375f, 1})},
      {"given the same turn and scale, and shifted",
       [&] {
         t.SetLocalRotation(t.localRotation());
         t.SetLocalScale(t.localScale());
         shift({0.25f, 0, 0})();
       }},
      {"turned", [&] { t.SetLocalEulerAngles({15, -35, 0}); }},
      {"shifted after the turn", shift({1, 0, -0.5f})},
      {"grown", [&] { t.SetLocalScale({1, 2, 0.75f}); }},
      {"shifted after growing", shift({0, -0.5f, 0.5f})},
      {"given another shape",
       [&] {
         box->SetSize({1, 2, 2});
         box->SetCenter({0.5f, 0, -0.25f});
       }},
      {"shifted after the shape change", shift({0.75f, 0, 0})},
      {"under a turned parent", [&] { carrier->transform().SetEulerAngles({0, -40, 15}); }},
      {"shifted under the turned parent", shift({0, 0, -1})},
      {"moved to the root", [&] { t.SetParent(nullptr); }},
      {"shifted at the root", shift({-1, 0.5f, 0})},
      {"turned at the root", [&] { t.SetLocalEulerAngles({0, 60, 0}); }},
      {"shifted after turning at the root", shift({0.5f, 0, 0.5f})},
  };
  const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    const Vector3 center = box->bounds().center;
    for (const Vector3& axis : axes) {
      const Vector3 aside = Vector3{axis.y, axis.z, axis.x} * 0.125f;  // off the centre, across the ray
      const Vector3 origin = center + aside - axis * 10;
      RaycastHit own, hit;
      ASSERT_TRUE(box->Raycast(engine::Ray(origin, axis), own, 100));
      ASSERT_TRUE(Physics::Raycast(origin, axis, hit, 100));
      EXPECT_EQ(hit.collider.Get(), box.Get());
      EXPECT_EQ(hit.distance, own.distance);
      EXPECT_EQ(hit.normal, own.normal);
    }
  }
}

// Boxes switched off or destroyed after moving, before any query saw the move.
TEST_F(MovesAmongMany, SwitchedOffOrDestroyedAfterMoving) {
  struct Case {
    const char* what;
    std::function<void(engine::World&, BoxCollider&)> leave;
    bool back;  // the box takes part again afterwards
  };
  const Case cases[] = {
      {"collider switched off", [](engine::World&, BoxCollider& b) { b.SetEnabled(false); }, false},
      {"switched off and on", [](engine::World&, BoxCollider& b) {
         b.SetEnabled(false);
         b.SetEnabled(true);
       }, true},
      {"object switched off", [](engine::World&, BoxCollider& b) { b.gameObject().SetActive(false); }, false},
      {"reshaped, then switched off",
       [](engine::World&, BoxCollider& b) {
         b.SetSize({3, 1, 3});
         b.SetEnabled(false);
       },
       false},
      {"destroyed at once", [](engine::World& w, BoxCollider& b) { w.DestroyImmediate(b.gameObject()); }, false},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two boxes move; the first then leaves. The last box of the list, whose place in the
    // physics the leaver's may take, moves too.
    BoxCollider& leaver = *boxes[static_cast<std::size_t>(k * 20)];
    BoxCollider& stayer = *boxes[static_cast<std::size_t>(k * 20 + 1)];
    const float z = 300.0f + 10.0f * static_cast<float>(k);
    leaver.transform().SetPosition({-40, 0, z});
    stayer.transform().SetPosition({-50, 0, z});
    boxes[boxes.size() - 1 - static_cast<std::size_t>(k)]->transform().SetPosition({-60, 0, z});
    c.leave(world, leaver);
    EXPECT_EQ(Below(-40, z), c.back ? leaver.gameObject().name() : std::string());
    EXPECT_EQ(Below(-50, z), stayer.gameObject().name());
    EXPECT_EQ(Below(-60, z), boxes[boxes.size() - 1 - static_cast<std::size_t>(k)]->gameObject().name());
    EXPECT_EQ(Below(4.0f * static_cast<float>(k), 0), "") << "the old places are empty";
    EXPECT_EQ(Below(4.0f * static_cast<float>(k), 4), "");
    ExpectAsPlainSearch();
    ++k;
  }
  // A deferred destroy: still hit where it moved to until the frame ends.
  BoxCollider& last = *boxes[static_cast<std::size_t>(k * 20)];
  last.transform().SetPosition({-40, 0, 500});
  world.Destroy(last.gameObject());
  EXPECT_EQ(Below(-40, 500), last.gameObject().name());
  world.Frame();
  EXPECT_EQ(Below(-40, 500), "");
}

// Between two queries: many boxes at once, and more transform changes than the change log
// holds, most of them of objects without colliders.
TEST_F(MovesAmongMany, ManyChangesBetweenTwoQueries) {
  for (std::size_t i = 0; i < boxes.size(); i += 3) {
    const Vector3 p = boxes[i]->transform().position();
    boxes[i]->transform().SetPosition({p.z, 0, p.x + 1});
  }
  ExpectAsPlainSearch();
  boxes[7]->transform().SetPosition({-30, 0, -30});
  auto bystander = Make("Bystander");
  for (int n = 0; n < 10000; ++n) bystander->transform().SetPosition({static_cast<float>(n), 0, 0});
  EXPECT_EQ(Below(-30, -30), boxes[7]->gameObject().name());
  ExpectAsPlainSearch();
  // Fewer: the move comes through the log.
  boxes[7]->transform().SetPosition({-30, 0, -40});
  for (int n = 0; n < 100; ++n) bystander->transform().SetPosition({static_cast<float>(n), 0, 0});
  EXPECT_EQ(Below(-30, -40), boxes[7]->gameObject().name());
  EXPECT_EQ(Below(-30, -30), "");
}

// Colliders leave and join all through play, each time one move away from a query: a box
// whose place in the physics another's leaving took, one that joined again, one moved by a
// new parent and one resized are still found where they are now. Far more leave than there
// are boxes, so what the physics keeps per box is cleared out along the way.
TEST_F(MovesAmongMany, JoinsAndLeavesBetweenMoves) {
  auto carrier = Make("Carrier");
  const auto name_if_on = [](const BoxCollider& b) {
    return b.isActiveAndEnabled() ? b.gameObject().name() : std::string();
  };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const auto pick = [&](int salt) -> BoxCollider& {
      return *boxes[static_cast<std::size_t>((round * 37 + salt * 101) % 400)];
    };
    BoxCollider& leaver = pick(0);
    BoxCollider& back = pick(1);
    BoxCollider& last = *boxes[399 - static_cast<std::size_t>(round % 7)];
    if (&leaver == &last || &back == &last) continue;
    const float z = -20.0f - static_cast<float>(round) * 3;  // a row of its own
    switch (round % 4) {
      case 0: leaver.SetEnabled(false); break;
      case 1: leaver.gameObject().SetActive(false); break;
      case 2:
        leaver.SetEnabled(false);
        leaver.SetEnabled(true);
        break;
      case 3: leaver.transform().SetParent(&carrier->transform()); break;
    }
    last.transform().SetPosition({-40, 0, z});
    EXPECT_EQ(Below(-40, z), name_if_on(last));
    carrier->transform().SetPosition({static_cast<float>(round % 3), 0, 0});
    back.SetEnabled(true);
    back.gameObject().SetActive(true);
    back.transform().SetPosition({-60, 0, z});
    back.SetSize({1, 1, round % 2 ? 1.5f : 1.0f});
    EXPECT_EQ(Below(-60, z), back.gameObject().name());
    if (round % 25 == 0) ExpectAsPlainSearch();
    last.transform().SetPosition({-80, 0, z});
    back.transform().SetPosition({-100, 0, z});
    EXPECT_EQ(Below(-80, z), name_if_on(last));
    EXPECT_EQ(Below(-100, z), back.gameObject().name());
    EXPECT_EQ(Below(-40, z), "");
    EXPECT_EQ(Below(-60, z), "");
  }
  ExpectAsPlainSearch();
}

// Two worlds: the changes one world's physics has caught up with still reach the other's.
TEST_F(MovesAmongMany, EachWorldCatchesUpOnItsOwn) {
  auto ray_down = [](engine::World& w, float x, float z) {
    RaycastHit hit;
    return Physics::SceneOf(w).Raycast({x, 10, z}, {0, -1, 0}, hit, kInf, Physics::kDefaultRaycastLayers);
  };
  engine::World other;
  auto there = other.CreateGameObject("There");
  there->AddComponent<BoxCollider>();
  EXPECT_TRUE(ray_down(other, 0, 0));
  boxes[0]->transform().SetPosition({-30, 0, -30});
  there->transform().SetPosition({5, 0, 5});
  EXPECT_TRUE(ray_down(other, 5, 5));
  EXPECT_TRUE(ray_down(world, -30, -30));
  EXPECT_FALSE(ray_down(world, 0, 0));
}

// Triggers among many colliders: a car moved into, through and out of a gate.
class TriggersAmongMany : public MovesAmongMany {};

class EnterLog : public engine::Component {
 public:
  explicit EnterLog(Events& events) : events_(events) {}

 protected:
  void OnTriggerEnter(engine::Collider& other) override { events_.push_back("Enter " + other.gameObject().name()); }
  void OnTriggerExit(engine::Collider& other) override { events_.push_back("Exit " + other.gameObject().name()); }
  bool WantsUpdate() const override { return false; }

 private:
  Events& events_;
};

TEST_F(TriggersAmongMany, MovedCarsEnterAndLeaveTheGate) {
  auto gate = Box("Gate", {.position = {-20, 0, -20}, .size = {4, 4, 4}, .trigger = true});
  gate->gameObject().AddComponent<EnterLog>(events);
  world.Frame();
  EXPECT_THAT(Take(), ::testing::IsEmpty());

  BoxCollider& car = *boxes[5 * 20 + 5];
  car.transform().SetPosition({-20, 0, -20});
  world.Frame();
  EXPECT_THAT(Take(), ::testing::ElementsAre("Enter B5_5"));
  car.transform().SetPosition({-20, 0, -100});
  world.Frame();
  EXPECT_THAT(Take(), ::testing::ElementsAre("Exit B5_5"));

  // Through the gate within one step.
  car.transform().SetPosition({-40, 0, -20});
  world.Frame();
  car.transform().SetPosition({0, 0, -20});
  world.Frame();
  EXPECT_THAT(Take(), ::testing::ElementsAre("Enter B5_5"));
  world.Frame();
  EXPECT_THAT(Take(), ::testing::ElementsAre("Exit B5_5"));
  car.transform().SetPosition({-20, 0, -200});

  // By the shared parent: only the first box's move ends in the gate.
  field->transform().SetPosition({-20, 0, -20});
  world.Frame();
  EXPECT_THAT(Take(), ::testing::ElementsAre("Enter B0_0"));
  field->transform().SetPosition({0, 0, 0});
  world.Frame();
  EXPECT_THAT(Take(), ::testing::ElementsAre("Exit B0_0"));

  // Moved in, then switched off before the step: no contact.
  BoxCollider& other = *boxes[6 * 20 + 6];
  other.transform().SetPosition({-20, 0, -20});
  other.SetEnabled(false);
  world.Frame();
  EXPECT_THAT(Take(), ::testing::IsEmpty());
  other.SetEnabled(true);
  world.Frame();
  EXPECT_THAT(Take(), ::testing::ElementsAre("Enter B6_6"));
}

}  // namespace
}  // namespace enginetest
