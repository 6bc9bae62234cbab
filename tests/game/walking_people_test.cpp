// Walking people: the walk to and fro with the turn or hop at the ends, the stop for a car in
// front, the hit by a sliding car and the throw. The walk's own rules run on a hand-built board
// on a fine clock; the turned level, the template's walk and the lost level run in the whole
// game on small records (x -30..30, z -40..40 unless a test says otherwise).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/animator.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/scenes/templates/template_parts.h"
#include "play_fixture.h"

using engine::Vector3;
using PathEnd = MovingObstacleController::PathEndAnimation;

namespace {

constexpr double kFrame = 0.01;  // seconds

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
  if ((actual - expected).Magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// --- A hand-built board: people, cars and walls where a test wants them --------------------

class WalkBoard : public ::testing::Test {
 protected:
  WalkBoard() : world_(std::make_unique<engine::SimulatedClock>(kFrame)) { engine::Log::SetEcho(false); }
  ~WalkBoard() override {
    TouchDetectController::Inst = {};
    engine::Log::SetEcho(true);
  }

  // A person as the templates make one: a trigger box 4 by 10 by 4, a body without gravity.
  engine::Ref<MovingObstacleController> Person(const std::vector<Float_Vector>& path, PathEnd end = PathEnd::Normal) {
    auto object = world_.CreateGameObject("Person");
    template_parts::Tagged(*object, "MovingObstacle");
    template_parts::Collider(*object, {4, 10, 4}, {0, 5, 0}, true);
    auto body = object->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto walker = object->AddComponent<MovingObstacleController>();
    walker->Set_PathEndAnimation(end);
    walker->Set_Path(path);
    return walker;
  }
  engine::Ref<engine::GameObject> Piece(Vector3 at, Vector3 size, const char* tag) {
    auto object = world_.CreateGameObject(tag);
    template_parts::Tagged(*object, tag, "Obstacle");
    object->transform().SetPosition(at);
    template_parts::Collider(*object, size, {0, size.y / 2, 0});
    return object;
  }
  // A car 18 wide and 30 long along z, standing at height -4.
  engine::Ref<VehicleController> Car(Vector3 at) {
    return Piece(at, {18, 8, 30}, "Vehicle")->AddComponent<VehicleController>();
  }
  void Run(double seconds) { world_.RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  template <class Condition>
  bool RunUntil(Condition condition, double seconds) {
    for (int frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
      if (condition()) return true;
      world_.Frame();
    }
    return condition();
  }

  engine::World world_;
};

// The path A (0, 0), B (10, 0), C (10, 10) of the record, walked at height -4.
const std::vector<Float_Vector> kCorner = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
const Vector3 kA{0, -4, 0}, kB{10, -4, 0}, kC{10, -4, 10};

class WalkCycle : public WalkBoard, public ::testing::WithParamInterface<PathEnd> {};

TEST_P(WalkCycle, StandsOnTheFirstPointThenWalksFromTheLastOneSecondAPointTurningAtEachEnd) {
  const PathEnd end = GetParam();
  auto person = Person(kCorner, end);
  const auto at = [&] { return person->transform().position(); };
  EXPECT_TRUE(Near(at(), kA, 1e-4f)) << "placed on the first given point";
  Run(0.45);
  EXPECT_TRUE(Near(at(), kA, 1e-4f)) << "waits half a second";
  Run(0.1);  // 0.55 s
  EXPECT_TRUE(Near(at(), kC, 0.5f)) << "the first walk starts at the last point";
  EXPECT_TRUE(person->IsWalking());
  Run(0.45);  // 1.0 s: on the leg C to B, facing -z
  EXPECT_TRUE(Near(person->transform().forward(), {0, 0, -1}, 0.35f));
  Run(1.0);  // 2.0 s: half of 3 s
  EXPECT_TRUE(Near(at(), kB, 0.3f));
  Run(1.45);  // 3.45 s
  EXPECT_TRUE(Near(at(), kA, 0.5f));
  EXPECT_FALSE(person->IsTurning());

  Run(0.35);  // 3.8 s: half-way through the turn
  EXPECT_TRUE(person->IsTurning());
  EXPECT_FALSE(person->IsWalking());
  const float rise = end == PathEnd::Jump ? 7.0f : 0.0f;
  EXPECT_TRUE(Near(at(), kA + Vector3{0, rise, 0}, 0.5f)) << "a hop rises 7 units at its middle";
  Run(0.35);  // 4.15 s: the turn is over and the walk back has begun
  EXPECT_FALSE(person->IsTurning());
  EXPECT_TRUE(person->IsWalking());
  EXPECT_TRUE(Near(person->transform().forward(), {1, 0, 0}, 0.35f)) << "faces +x on A to B";
  Run(1.45);  // 5.6 s
  EXPECT_TRUE(Near(at(), kB, 0.4f));
  Run(1.5);  // 7.1 s
  EXPECT_TRUE(Near(at(), kC, 0.4f)) << "walks A, B, C on the way back";
  Run(0.8);  // 7.9 s: turned at C, walking C to B again
  EXPECT_TRUE(person->IsWalking());
  EXPECT_LT(at().z, 10 - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Ends, WalkCycle, ::testing::Values(PathEnd::Normal, PathEnd::Jump),
                         [](const auto& info) { return std::string(info.param == PathEnd::Jump ? "Hop" : "Turn"); });

// The path of the front-check cases: x from 0 to 40 at z 0 on the first walk, 8 units a second.
const std::vector<Float_Vector> kLine = {{40, 0, 0}, {30, 0, 0}, {20, 0, 0}, {10, 0, 0}, {0, 0, 0}};

TEST_F(WalkBoard, ACarWithinSixUnitsAheadStopsThePersonWhoWalksOnWithinHalfASecondOfTheWayClearing) {
  auto person = Person(kLine);
  auto car = Piece({29, -4, 0}, {18, 8, 30}, "Vehicle");  // its near face at x 20
  Run(3);
  const float stop = person->transform().position().x;
  EXPECT_GE(stop, 14) << "stops once the face is 6 units ahead";
  EXPECT_LT(stop, 14.2f);
  Run(2);
  EXPECT_EQ(person->transform().position().x, stop) << "stays while the car stands there";

  car->transform().SetPosition({29, -4, 100});
  Run(0.52);
  EXPECT_GT(person->transform().position().x, stop + 0.05f) << "walks on within half a second";
  EXPECT_TRUE(person->IsWalking());
  EXPECT_FALSE(person->IsInvoking("ContinuousCheckAfterAnimationPause"));
}

TEST_F(WalkBoard, AWallCloserThanTheCarHidesTheCar) {
  auto person = Person(kLine);
  Piece({29, -4, 0}, {18, 8, 30}, "Vehicle");  // face at x 20
  Piece({16.5f, -4, 0}, {1, 10, 10}, "Wall");   // x 16 to 17
  Run(1);  // walking from x 0
  ASSERT_TRUE(RunUntil([&] { return person->transform().position().x >= 15.5f; }, 3));
  EXPECT_TRUE(person->IsWalking()) << "the ray meets the wall first";
}

TEST_F(WalkBoard, ACarAtRestBesideThePersonDoesNothingButHitsOnceItSlidesWhileTouching) {
  auto person = Person({{20, 0, 0}, {10, 0, 0}, {0, 0, 0}, {-10, 0, 0}, {-20, 0, 0}});  // -20 to 20 at first
  auto car = Car({0, -4, 16});  // z 1 to 31: overlaps the person's box by 1, beside its ray
  Run(2.5);                     // x about -4: inside the car's span
  ASSERT_LT(std::abs(person->transform().position().x), 9);
  EXPECT_FALSE(person->IsCollided());
  EXPECT_TRUE(person->IsWalking()) << "a car at rest is not hit";
  EXPECT_TRUE(person->GetComponent<engine::BoxCollider>()->isTrigger);

  car->Set_IsMoving_InField(true);
  const float x = person->transform().position().x;
  Run(0.03);  // a physics step
  EXPECT_TRUE(person->IsCollided());
  EXPECT_FALSE(person->IsWalking()) << "the walk is killed";
  EXPECT_FALSE(car->Is_Moving_In_Field()) << "the car stops where it is";
  EXPECT_FALSE(person->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_TRUE(person->GetComponent<engine::Rigidbody>()->useGravity);
  Run(1);
  EXPECT_NEAR(person->transform().position().x, x, 0.5f) << "no longer walked along the path";
  EXPECT_LT(person->transform().position().y, -4) << "falls under gravity";
}

struct ThrowCase {
  SwipeDirection swipe;
  Vector3 along;  // the way the person is pushed besides up
};

class Throw : public WalkBoard, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(Throw, AStruckPersonFliesUpAndAlongTheSwipeAndSpins) {
  const auto [swipe, along] = GetParam();
  TouchDetectController::Inst = world_.CreateGameObject("Input")->AddComponent<TouchDetectController>();
  TouchDetectController::Inst->currentSwipeDirection = swipe;
  auto person = Person({{0, 0, 0}});
  // The car comes from behind: it overlaps the person's box by half a unit on the far side.
  const float reach = 2 - 0.5f + (along.x != 0 ? 9 : 15);
  auto car = Car(Vector3{0, -4, 0} - along * reach);
  world_.Frame();
  car->Set_IsMoving_InField(true);
  Run(0.2);
  ASSERT_TRUE(person->IsCollided());
  const Vector3 p = person->transform().position();
  EXPECT_GT(p.y, 5) << "upwards";
  EXPECT_GT(Vector3::Dot(p - Vector3{0, -4, 0}, along), 2);
  const Vector3 side{along.z, 0, along.x};
  EXPECT_NEAR(Vector3::Dot(p, side), 0, 0.01f) << "nothing sideways";
  const Vector3 before = person->transform().eulerAngles();
  Run(0.3);  // the spin begins 0.3 s after the hit
  EXPECT_FALSE(Near(person->transform().eulerAngles(), before, 1)) << "spins";
}

INSTANTIATE_TEST_SUITE_P(Swipes, Throw,
                         ::testing::Values(ThrowCase{SwipeDirection::Left, {-1, 0, 0}},
                                           ThrowCase{SwipeDirection::Up, {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.swipe == SwipeDirection::Left ? "Left" : "Up"); });

// --- The whole game ------------------------------------------------------------------------

std::string WalkRecord(int planeX, int planeZ, const std::string& cars, const std::vector<Float_Vector>& path) {
  std::string points;
  for (const Float_Vector& p : path)
    points += (points.empty() ? "" : ",") + std::string(R"({"x":)") + std::to_string(p.x) + R"(,"z":)" +
              std::to_string(p.z) + "}";
  const int count = static_cast<int>(path.size());
  return R"({"PlaneScale":{"x":)" + std::to_string(planeX) + R"(,"y":1,"z":)" + std::to_string(planeZ) +
         R"(},"CarData":[)" + cars + R"(],"CarId":[0],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[)" +
         points + R"(],"MovingObstaclePathsCount":[)" + std::to_string(count) + R"(],"ChallengeTimeMultiplier":3})";
}

class WalkingPeopleInPlay : public play_test::PlayTest {
 protected:
  static engine::Ref<MovingObstacleController> Walker() {
    auto builder = LevelGenerator::Instance();
    if (!builder || !builder->movingObstacleParent || builder->movingObstacleParent->transform().childCount() == 0)
      return {};
    return builder->movingObstacleParent->transform().GetChild(0).gameObject().GetComponent<MovingObstacleController>();
  }
  static int LostLines() {
    const auto entries = engine::Log::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const engine::LogEntry& entry) {
      return entry.text.find(" lost: ") != std::string::npos;
    }));
  }
};

TEST_F(WalkingPeopleInPlay, InATurnedLevelThePathIsWalkedTurnedAboutTheLotsCentre) {
  // Level 576 plays record 1 turned; the lot runs x -20..20, z -30..30.
  const std::string car = R"({"Position":{"x":-10,"z":-15},"Scale":{"x":2,"z":3}})";
  auto builder = PlayRecord(WalkRecord(4, 6, car, {{-15, 0, 20}, {-5, 0, 20}, {5, 0, 20}, {15, 0, 20}}), 576);
  ASSERT_TRUE(builder);
  ASSERT_EQ(builder->rotateType, RotateType::Reverse);
  ASSERT_NEAR(builder->Get_PlaneBound().minX, -20, 1e-3f);
  ASSERT_NEAR(builder->Get_PlaneBound().maxZ, 30, 1e-3f);
  auto walker = Walker();
  ASSERT_TRUE(walker);
  RunSeconds(1);
  std::vector<float> xs;
  for (const Vector3& p : walker->PathData()) {
    EXPECT_EQ(p.y, -4);
    EXPECT_NEAR(p.z, -20, 1e-3f);
    xs.push_back(std::round(p.x));
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-15, -5, 5, 15})) << "each point at (-x, -4, -z)";
  for (int i = 0; i < 4; ++i, RunSeconds(0.7)) {
    const Vector3 at = walker->transform().position();
    EXPECT_NEAR(at.z, -20, 1e-3f);
    EXPECT_NEAR(at.y, -4, 1e-3f);
    EXPECT_LE(std::abs(at.x), 15.01f);
  }
}

TEST_F(WalkingPeopleInPlay, TheTemplatesWalkSwingsTheLegsAndTheHitSwitchesItOff) {
  const std::string car = R"({"Position":{"x":0,"z":15},"Scale":{"x":2,"z":3}})";
  ASSERT_TRUE(PlayRecord(WalkRecord(6, 8, car, {{-20, 0, -20}, {-10, 0, -20}, {0, 0, -20}, {10, 0, -20}, {20, 0, -20}})));
  auto walker = Walker();
  ASSERT_TRUE(walker);
  ASSERT_TRUE(RunUntil([&] { return walker->IsWalking(); }, 2));
  auto animator = walker->GetComponentInChildren<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_TRUE(animator->enabled());
  engine::Transform* leg = walker->transform().Find("Body/LeftLeg");
  ASSERT_TRUE(leg);
  float swing = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    swing = std::max(swing, std::abs(leg->localEulerAngles().x - (leg->localEulerAngles().x > 180 ? 360 : 0)));
  }
  EXPECT_GT(swing, 15) << "degrees of stride";
}

TEST_F(WalkingPeopleInPlay, ACarSlidingIntoAPersonLosesTheLevelOnceWithBoyHit) {
  // The person walks x 20 to -20 at z -20; the car above it slides down across that line.
  const std::string car = R"({"Position":{"x":0,"z":15},"Scale":{"x":2,"z":3}})";
  ASSERT_TRUE(PlayRecord(WalkRecord(6, 8, car, {{-20, 0, -20}, {-10, 0, -20}, {0, 0, -20}, {10, 0, -20}, {20, 0, -20}})));
  auto walker = Walker();
  ASSERT_TRUE(walker);
  ASSERT_TRUE(RunUntil([&] { return walker->IsWalking() && std::abs(walker->transform().position().x) < 2; }, 8));
  EXPECT_EQ(LostLines(), 0);

  Swipe(0, SwipeDirection::Down);
  ASSERT_TRUE(RunUntil([&] { return walker->IsCollided(); }, 0.5));
  auto animator = walker->GetComponentInChildren<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_FALSE(animator->enabled()) << "the walk stops with the hit";
  const Vector3 stopped = Car(0)->transform().position();
  EXPECT_FALSE(Car(0)->Is_Moving_In_Field());
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField);
  EXPECT_EQ(LostLines(), 1) << "the game-over sequence begins at once";

  float highest = -4;
  auto& popups = GeneralDataManager::Instance->currentOpenedPopupList;
  const auto gameOvers = [&] { return std::count(popups.begin(), popups.end(), GeneralDataManager::Popup::GameOver); };
  for (int frame = 0; frame < 110; ++frame) {  // about 1.8 s
    Step();
    highest = std::max(highest, walker->transform().position().y);
  }
  EXPECT_GT(highest, 10) << "thrown into the air";
  EXPECT_LT(walker->transform().position().z, -25) << "along the swipe";
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -196.2f) << "strong gravity while the person falls";
  EXPECT_EQ(gameOvers(), 0);
  RunSeconds(0.4);
  EXPECT_EQ(gameOvers(), 1);
  EXPECT_EQ(GameManager::Instance->gameOverReason, GameOverReason::HitPerson);
  EXPECT_TRUE(Near(Car(0)->transform().position(), stopped, 1e-3f)) << "the car stayed where it stopped";
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f);
  EXPECT_TRUE(Walker()) << "the person stays in the scene";
  EXPECT_EQ(Plays("BoyHit"), 1);
  EXPECT_EQ(LostLines(), 1);
}

}  // namespace
