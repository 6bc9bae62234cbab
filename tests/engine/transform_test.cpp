// Transforms: local and world space under a rotated, scaled parent; reparenting; sibling
// order; finding children by path; world poses kept between changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "engine/core/transform.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
  // The tolerance of 1e-3 absorbs the rounding of sines and cosines; a failure prints both
  // vectors.
  if (engine::Approximately(actual, expected, 1e-3f)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The tests share one parent whose position, turn and scale all differ from the defaults, so a
// conversion that leaves one of them out gives a wrong number.
class Transforms : public WorldFixture {
 protected:
  Transforms() {
    // at (10, 0, 0), turned 90 degrees right (forward becomes +x), twice as large
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
  }
  // Made by the member initializer, which runs after the WorldFixture base is built and before the
  // constructor body that poses it.
  engine::Ref<engine::GameObject> parent = Make("Parent");
};

// A local point is scaled, then turned, then moved. For (1.5, -1, 3), doubling gives (3, -2, 6),
// the right turn takes z to +x and x to -z for (6, -2, -3), and adding the parent's position gives
// (16, -2, -3).
TEST_F(Transforms, WorldPositionFollowsParentRotationAndScale) {
  struct Case {
    Vector3 local, world;
  };
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}},
      {{0, 0, 1}, {12, 0, 0}},   // forward turns to +x and doubles
      {{1, 0, 0}, {10, 0, -2}},  // right turns to -z
      {{0, 1, 0}, {10, 2, 0}},
      {{1.5f, -1, 3}, {16, -2, -3}},
  };
  auto child = Make("Child", &parent->transform());
  for (const Case& c : cases) {
    child->transform().SetLocalPosition(c.local);
    EXPECT_TRUE(Near(child->transform().position(), c.world));
    EXPECT_TRUE(Near(parent->transform().TransformPoint(c.local), c.world));
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint(c.world), c.local));
    // Back to zero first, so that the local position read below can only come from SetPosition and
    // not from the value set above.
    child->transform().SetLocalPosition({});
    child->transform().SetPosition(c.world);
    EXPECT_TRUE(Near(child->transform().localPosition(), c.local));
  }
}

TEST_F(Transforms, WorldRotationAndScaleCompose) {
  auto child = Make("Child", &parent->transform());
  child->transform().SetLocalEulerAngles({0, 30, 0});
  child->transform().SetLocalScale({1, 3, 1});
  // Yaws about the same axis add up, 90 + 30 = 120, and scales multiply per axis, 2 * (1, 3, 1) =
  // (2, 6, 2).
  EXPECT_NEAR(child->transform().eulerAngles().y, 120, 1e-3);
  EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 6, 2}));
  // A world rotation is stored relative to the parent: 180 - 90 leaves a local yaw of 90.
  child->transform().SetRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_NEAR(child->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(Near(child->transform().forward(), Vector3::Back()));
}

// Kept in the world, (6, 0, 4) is (-4, 0, 4) from the parent; turning back gives (-4, 0, -4) and
// halving gives the local (-2, 0, -2). Kept as local values, (6, 0, 4) doubles to (12, 0, 8),
// turns to (8, 0, -12) and lands at (18, 0, -12), with yaw 90 + 45 = 135.
TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  struct Case {
    bool keep_world;
    Vector3 world, local;
    float world_yaw;  // degrees
    Vector3 lossy_scale;
  };
  const Case cases[] = {
      {true, {6, 0, 4}, {-2, 0, -2}, 45, {1, 1, 1}},
      {false, {18, 0, -12}, {6, 0, 4}, 135, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    auto object = Make("Object");
    object->transform().SetPosition({6, 0, 4});
    object->transform().SetEulerAngles({0, 45, 0});
    object->transform().SetParent(&parent->transform(), c.keep_world);
    EXPECT_TRUE(Near(object->transform().position(), c.world)) << "keep world " << c.keep_world;
    EXPECT_TRUE(Near(object->transform().localPosition(), c.local)) << "keep world " << c.keep_world;
    EXPECT_NEAR(object->transform().eulerAngles().y, c.world_yaw, 1e-3) << "keep world " << c.keep_world;
    EXPECT_TRUE(Near(object->transform().lossyScale(), c.lossy_scale)) << "keep world " << c.keep_world;
    EXPECT_EQ(object->transform().parent(), &parent->transform());
    EXPECT_TRUE(object->transform().IsChildOf(parent->transform()));

    object->transform().SetParent(nullptr);  // back to a root, world pose kept
    EXPECT_TRUE(Near(object->transform().position(), c.world));
    EXPECT_TRUE(world.Find("Object"));
    // The next case makes another "Object"; with this one gone, Find by name can only meet the new
    // one.
    world.DestroyImmediate(*object);
  }
}

// A transform may go neither under its own descendant nor under itself. The throw leaves the
// hierarchy as it was, so the grandchild's root is still the parent.
TEST_F(Transforms, ACycleIsRefused) {
  auto child = Make("Child", &parent->transform());
  auto grandchild = Make("Grandchild", &child->transform());
  EXPECT_THROW(parent->transform().SetParent(&grandchild->transform()), std::invalid_argument);
  EXPECT_THROW(parent->transform().SetParent(&parent->transform()), std::invalid_argument);
  EXPECT_EQ(grandchild->transform().root().gameObject().name(), "Parent");
}

// The steps build on each other, each starting from the order the one before left. Indices out of
// range are clamped: 99 takes B from the front of "BCA" to its end, and -5 brings it back to the
// front. Destroying a child closes the gap, which leaves A at index 1.
TEST_F(Transforms, SiblingOrder) {
  auto& p = parent->transform();
  auto a = Make("A", &p);
  auto b = Make("B", &p);
  auto c = Make("C", &p);
  auto order = [&] {
    std::string names;
    for (int i = 0; i < p.childCount(); ++i) names += p.GetChild(i).gameObject().name();
    return names;
  };
  struct Step {
    std::function<void()> move;
    const char* order;
  };
  const Step steps[] = {
      {[] {}, "ABC"},
      {[&] { c->transform().SetSiblingIndex(0); }, "CAB"},
      {[&] { a->transform().SetAsLastSibling(); }, "CBA"},
      {[&] { b->transform().SetAsFirstSibling(); }, "BCA"},
      {[&] { b->transform().SetSiblingIndex(99); }, "CAB"},
      {[&] { b->transform().SetSiblingIndex(-5); }, "BCA"},
      {[&] { c->transform().SetSiblingIndex(1); }, "BCA"},
      {[&] { world.DestroyImmediate(*c); }, "BA"},
  };
  for (const Step& step : steps) {
    step.move();
    EXPECT_EQ(order(), step.order);
  }
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  EXPECT_THROW(p.GetChild(2), std::out_of_range);
}

// Each part of a path is matched against direct children only, and an empty path finds nothing
// rather than the transform itself.
TEST_F(Transforms, FindByPath) {
  auto& p = parent->transform();
  Make("Body", &p);
  auto wheel = Make("Wheel", p.Find("Body"));
  Make("Slot", &p);
  auto second_slot = Make("Slot", &p);
  auto car = Make("Car", &second_slot->transform());
  struct Case {
    const char* path;
    engine::GameObject* found;
  };
  const Case cases[] = {
      {"Body/Wheel", wheel.Get()},
      {"Slot/Car", car.Get()},  // looks past the first "Slot", which has no "Car"
      {"Body", &p.GetChild(0).gameObject()},
      {"Wheel", nullptr},  // not a direct child
      {"Body/Nope", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    engine::Transform* found = p.Find(c.path);
    EXPECT_EQ(found ? &found->gameObject() : nullptr, c.found) << c.path;
  }
  world.DestroyImmediate(*wheel);
  EXPECT_EQ(p.Find("Body/Wheel"), nullptr);
}

// Detached children become roots and take over what the parent gave them: local (0, 0, 1) stays at
// world (12, 0, 0), and the scale of 2 becomes their own.
TEST_F(Transforms, DetachChildrenKeepsTheirWorldPose) {
  auto child = Make("Child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  parent->transform().DetachChildren();
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_EQ(child->transform().parent(), nullptr);
  EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 2, 2}));
}


// The local matrices and rotations multiplied from the root down.
glm::mat4 ChainMatrix(const engine::Transform& t) {
  // Groups the product from the root, as (root * middle) * leaf. Float multiplication is not
  // associative, so another grouping could differ in the last bits and fail the exact comparisons
  // below.
  return t.parent() ? ChainMatrix(*t.parent()) * t.localMatrix() : t.localMatrix();
}
Quaternion ChainRotation(const engine::Transform& t) {
  return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
template <class T>
bool SameBits(const T& a, const T& b) {
  // Compares bytes without tolerance, so even 0 and -0 differ. T has to be a plain value type
  // without padding.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A world pose worked out once is kept until something up the chain changes; each change
// below comes after the leaf's pose was read, and it reads the same to the bit as the
// local values multiplied anew.
TEST_F(Transforms, WorldPosesFollowEveryChangeUpTheChain) {
  auto middle = Make("Middle", &parent->transform());
  auto leaf = Make("Leaf", &middle->transform());
  auto other = Make("Other");
  auto deep = Make("Deep", &leaf->transform());
  // Each pass hangs a new object under the last, so deep ends as the lowest of eleven below the
  // leaf.
  for (int i = 0; i < 10; ++i) deep = Make("Deep", &deep->transform());  // deeper than any kept chain
  leaf->transform().SetLocalPosition({1, 2, 3});
  leaf->transform().SetLocalEulerAngles({10, 20, 30});
  other->transform().SetPosition({-5, 1, 0});
  struct Step {
    const char* change;
    std::function<void()> make;
  };
  auto& m = middle->transform();
  // The changes add up, and the checks after each one read the poses again, so every later step
  // meets poses already worked out. Once the middle hangs under the other root, moving that root
  // has to reach the leaf too.
  const Step steps[] = {
      {"nothing", [] {}},
      {"root moved", [&] { parent->transform().SetPosition({3, 4, 5}); }},
      {"root turned", [&] { parent->transform().SetEulerAngles({0, 30, 10}); }},
      {"root scaled", [&] { parent->transform().SetLocalScale({1, 2, 3}); }},
      {"middle moved", [&] { m.SetLocalPosition({0, 1, 0}); }},
      {"middle turned in world space", [&] { m.SetRotation(Quaternion::Euler(45, 0, 0)); }},
      {"middle placed in world space", [&] { m.SetPosition({7, 0, 7}); }},
      {"middle under another root, local values kept", [&] { m.SetParent(&other->transform(), false); }},
      {"that root moved", [&] { other->transform().SetLocalPosition({0, 0, 9}); }},
      {"middle back, world pose kept", [&] { m.SetParent(&parent->transform(), true); }},
      {"middle a root", [&] { m.SetParent(nullptr, false); }},
      {"leaf moved", [&] { leaf->transform().SetLocalPosition({0, -1, 0}); }},
  };
  for (const Step& step : steps) {
    step.make();
    for (const engine::Transform* t : {&leaf->transform(), &deep->transform()}) {
      // The expected value is built from local values alone, so it cannot repeat a stale world
      // pose.
      const glm::mat4 chain = ChainMatrix(*t);
      EXPECT_TRUE(SameBits(t->localToWorldMatrix(), chain)) << step.change;
      EXPECT_TRUE(SameBits(t->rotation(), ChainRotation(*t))) << step.change;
      const Vector3 world_point = t->TransformPoint({1, -2, 0.5f});
      EXPECT_TRUE(SameBits(world_point, Vector3(glm::vec3(chain * glm::vec4(1, -2, 0.5f, 1))))) << step.change;
      // The root's uneven scale of (1, 2, 3) is in the chain for several steps, so the way back
      // needs the full matrix inverse, not just the opposite turn.
      EXPECT_TRUE(SameBits(t->InverseTransformPoint({4, 5, 6}),
                           Vector3(glm::vec3(glm::inverse(chain) * glm::vec4(4, 5, 6, 1)))))
          << step.change;
    }
  }
  // Written in world space under a parent, the values are the parent's inverse applied.
  auto& l = leaf->transform();
  // The last steps left the middle as a root, so its chain is its own local matrix and rotation.
  l.SetPosition({2, 2, 2});
  EXPECT_TRUE(SameBits(l.localPosition(), Vector3(glm::vec3(glm::inverse(ChainMatrix(m)) * glm::vec4(2, 2, 2, 1)))));
  l.SetRotation(Quaternion::Euler(0, 90, 0));
  // The parent's inverse goes on the left, since world = parent * local; quaternion products do
  // not commute.
  EXPECT_TRUE(SameBits(l.localRotation(), ChainRotation(m).Inverse() * Quaternion::Euler(0, 90, 0)));
}

}  // namespace
}  // namespace enginetest
