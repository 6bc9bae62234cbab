// Rigid bodies: gravity, the force modes, drag, kinematic bodies, the global gravity, and
// bodies that come to rest on solid boxes but fall through triggers.
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "support/physics_fixture.h"

namespace enginetest {
namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

// Moves rigid bodies through whole world frames and compares speed and position with values worked
// out by hand for a physics step of 0.02 s. The fixture is expected to make one such step per
// frame, so the sums below hold only while this constant matches its step. Tests get a body from
// the helper, set its fields, queue forces and then run frames; forces act in the next step and
// not when they are added. Gravity is global and read at each step, so a change reaches bodies
// already moving.
constexpr float kDt = 0.02f;

class Bodies : public PhysicsFixture {
 protected:
  // The object is placed before the body is added, so the body starts there. Gravity can be left
  // out so that only the push under test moves it.
  engine::Ref<Rigidbody> Body(Vector3 position, bool use_gravity = true) {
    auto object = Make("Body");
    object->transform().SetPosition(position);
    auto body = object->AddComponent<Rigidbody>();
    body->useGravity = use_gravity;
    return body;
  }
};

TEST_F(Bodies, FallUnderGravityStepByStep) {
  auto body = Body({0, 100, 0});
  const int steps = 10;
  world.RunFrames(steps);
  // v after step k is k g dt; each step moves by the new speed.
  const float g = -9.81f;
  // Ten steps give 10 * -9.81 * 0.02 = -1.962. The fall is 9.81 * 0.0004 * (1 + 2 + ... + 10),
  // about 0.216, which leaves y near 99.784.
  EXPECT_NEAR(body->velocity.y, steps * g * kDt, 1e-4f);
  EXPECT_NEAR(body->position().y, 100 + g * kDt * kDt * steps * (steps + 1) / 2, 1e-3f);
  EXPECT_FLOAT_EQ(body->position().x, 0);
}

TEST_F(Bodies, ForceModes) {
  struct Case {
    const char* what;
    ForceMode mode;
    float mass;
    Vector3 push, velocity_after_one_step;
  };
  const Case cases[] = {
      {"force over one step, by the mass", ForceMode::Force, 2, {100, 0, 0}, {100 / 2.0f * kDt, 0, 0}},
      {"acceleration over one step", ForceMode::Acceleration, 2, {100, 0, 0}, {100 * kDt, 0, 0}},
      {"impulse, by the mass", ForceMode::Impulse, 4, {0, 0, 8}, {0, 0, 2}},
      {"velocity change", ForceMode::VelocityChange, 4, {0, 3, 0}, {0, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = Body({0, 0, 0}, false);
    body->mass = c.mass;
    // The four modes differ in whether mass and step length count. A force of 100 on mass 2 gives
    // 100 / 2 * 0.02 = 1, the same acceleration gives 2, an impulse of 8 on mass 4 gives 2, and a
    // velocity change is taken as it is.
    body->AddForce(c.push, c.mode);
    EXPECT_TRUE(Near(body->velocity, {})) << "applied at the next step";
    world.Frame();
    EXPECT_TRUE(Near(body->velocity, c.velocity_after_one_step));
    EXPECT_TRUE(Near(body->position(), c.velocity_after_one_step * kDt));
    world.Frame();
    EXPECT_TRUE(Near(body->velocity, c.velocity_after_one_step)) << "forces last one step";
    // Removed at once, so the next case's body, made at the same place, is alone.
    world.DestroyImmediate(body->gameObject());
  }
}

TEST_F(Bodies, DragKinematicAndSwitchedOff) {
  auto dragged = Body({0, 0, 0}, false);
  dragged->drag = 5;
  dragged->velocity = {10, 0, 0};
  auto kinematic = Body({0, 0, 0});
  kinematic->isKinematic = true;
  kinematic->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  auto off = Body({0, 0, 0});
  off->SetEnabled(false);
  world.Frame();
  // Drag takes a linear share of the speed per step: 10 * (1 - 5 * 0.02) = 9.
  EXPECT_NEAR(dragged->velocity.x, 10 * (1 - 5 * kDt), 1e-5f);
  EXPECT_TRUE(Near(kinematic->position(), {}));
  EXPECT_TRUE(Near(kinematic->velocity, {}));
  world.Frame();
  EXPECT_TRUE(Near(kinematic->velocity, {})) << "forces on a kinematic body are dropped";
  EXPECT_TRUE(Near(off->position(), {}));
}

TEST_F(Bodies, GlobalGravity) {
  EXPECT_TRUE(Near(Physics::gravity(), {0, -9.81f, 0}));
  auto body = Body({0, 0, 0});
  Physics::SetGravity({0, -196.2f, 0});
  world.Frame();
  // One step at this gravity gives -3.924. The next, at the normal value, adds only -0.196, so the
  // speed already gained is kept.
  EXPECT_NEAR(body->velocity.y, -196.2f * kDt, 1e-4f);
  Physics::SetGravity({0, -9.81f, 0});
  world.Frame();
  EXPECT_NEAR(body->velocity.y, (-196.2f - 9.81f) * kDt, 1e-4f);
  {
    engine::World fresh;  // each world starts with the normal value
    EXPECT_TRUE(Near(Physics::gravity(), {0, -9.81f, 0}));
  }
}

// A thrown body lands on the ground box and stays on it; through a trigger it falls on.
TEST_F(Bodies, LandsOnSolidBoxesAndFallsThroughTriggers) {
  Box("Ground", {.position = {0, -5, 0}, .size = {100, 2, 100}});  // top at y = -4
  Box("Zone", {.position = {0, 10, 0}, .size = {100, 2, 100}, .trigger = true});
  auto body = Body({0, 20, 0});
  body->gameObject().AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  body->AddForce({100, 2000, 0}, ForceMode::Force);
  // Set before the first frame, so the whole flight uses it.
  Physics::SetGravity({0, -196.2f, 0});
  world.RunSeconds(3);
  // The ground's top is at -4 and the body's half height is 1, so its centre rests at -3. To get
  // there it has to cross the trigger, which spans y = 9 to 11.
  EXPECT_NEAR(body->position().y, -3, 1e-3f) << "resting with its bottom on the ground's top";
  EXPECT_NEAR(body->velocity.y, 0, 1e-3f);
  EXPECT_GT(body->position().x, 1) << "the sideways push carried it";
}

}  // namespace
}  // namespace enginetest
