// Cars in play: the way check's three rays, the slide to the stop point, the bump and its
// rest, the road-entry gate, the waiting shakes, the hand-off direction, stops and removal.
// Boards are small records on a 60 by 80 lot (x -30..30, z -40..40) unless a test says
// otherwise; a record car of scale 3 is 30 long and its collider 18 wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/vehicle_movement_check.h"
#include "game/level/way_check.h"
#include "play_fixture.h"

using engine::Vector3;

namespace {

// A cell is 10 units, so {15, 10, 3, 2} spans x 0 to 30 and touches the right road of the usual
// lot.
struct RecordCar {
  float x, z;  // centre
  int sx, sz;  // cells: wider than long is Horizontal
};
struct Cell {
  float x, z;
};

// Builds the JSON of a board. The lot is 10 * planeZ units long, so 8 gives z -40..40 and 10 gives
// z -50..50, while its width stays 60. A car's id is its index in the list, which is also the
// index the tests pass to Car() and Swipe().
std::string RecordText(const std::vector<RecordCar>& cars, const std::vector<Cell>& walls = {}, int planeZ = 8) {
  std::string text = R"({"PlaneScale":{"x":6,"y":1,"z":)" + std::to_string(planeZ) + R"(},"CarData":[)";
  std::string ids;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const RecordCar& c = cars[i];
    if (i > 0) {
      text += ",";
      ids += ",";
    }
    text += R"({"Position":{"x":)" + std::to_string(c.x) + R"(,"z":)" + std::to_string(c.z) + R"(},"Scale":{"x":)" +
            std::to_string(c.sx) + R"(,"z":)" + std::to_string(c.sz) + "}}";
    ids += std::to_string(i);
  }
  text += R"(],"CarId":[)" + ids + R"(],"WallData":[)";
  // The std::string in the middle is needed: without it the line would add two character pointers,
  // which does not compile.
  for (std::size_t i = 0; i < walls.size(); ++i)
    text += (i > 0 ? "," : "") + std::string(R"({"x":)") + std::to_string(walls[i].x) + R"(,"z":)" +
            std::to_string(walls[i].z) + "}";
  return text + R"(],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";
}

// A horizontal car touching the right road, and two vertical cars touching the bottom road;
// every slide to the road has length 0. The horizontal car enters the ring near index 11, the
// vertical cars near 20 and 17.
const std::vector<RecordCar> kGateBoard = {{15, 10, 3, 2}, {-15, -25, 2, 3}, {15, -25, 2, 3}};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

// Lean of an object away from upright, degrees.
float Lean(const engine::Transform& transform) {
  // Angles come back as 0 to 360, so a lean of -10 may read as 350. The remainder is measured to
  // the nearer full turn: min(350, 360 - 350) = 10.
  const auto away = [](float angle) {
    const float a = std::fmod(std::abs(angle), 360.0f);
    return std::min(a, 360 - a);
  };
  const Vector3 e = transform.eulerAngles();
  // The turn about y is the car's heading and not a lean, so it is left out.
  return std::max(away(e.x), away(e.z));
}

class VehicleMovementTest : public play_test::PlayTest {
 protected:
  // Without the rules no car is driven out: a car the gate lets go stays where it is, and
  // a test can place it on the ring.
  void RemoveRules() {
    auto rules = GamePlayManager::Instance();
    ASSERT_TRUE(rules);
    // Destroyed at once and not at the end of the frame, so the rules get no further frame in
    // which to drive a car.
    world().DestroyImmediate(*rules);
    ASSERT_FALSE(GamePlayManager::Instance());
  }
  // Swipes a car onto the road and runs until the gate has let it go.
  void Release(int index, SwipeDirection swipe) {
    Swipe(index, swipe);
    // A failed ASSERT here returns from this helper only and the calling test goes on. The car is
    // tested first because its Ref is empty once the car is gone.
    ASSERT_TRUE(RunUntil([&] { return Car(index) && Car(index)->CanMove(); }, 2)) << "car " << index;
  }
  // Works from the point where the car's way check met the road, so it is of use only after a
  // swipe has sent the car there.
  int EntryIndex(int index) {
    return LevelGenerator::Instance()->Get_Nearest_PathPoint_Index(Car(index)->PathCheckTargetPos());
  }
  // Counts every error logged so far, so callers compare a count taken before an event with one
  // taken after it.
  static int ErrorCount() {
    const auto entries = engine::Log::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const engine::LogEntry& e) { return e.level == engine::LogLevel::Error; }));
  }
};

}  // namespace

TEST_F(VehicleMovementTest, EveryCarStartsTaggedOnASeenLayerWithItsWayCheckAndHalfLength) {
  ASSERT_GE(Layer("Ignore Raycast"), 0);
  ASSERT_GE(Layer("Obstacle"), 0);
  // The way check's cars depend on this pair: a car on Obstacle stops the rays of others, and
  // moving it to Ignore Raycast takes it out of their way.
  EXPECT_EQ(engine::Physics::kDefaultRaycastLayers & engine::LayerMask::Bit(Layer("Ignore Raycast")), 0u);
  EXPECT_NE(engine::Physics::kDefaultRaycastLayers & engine::LayerMask::Bit(Layer("Obstacle")), 0u);

  auto builder = PlayLevel(100);  // cars 30, 40 and 50 long, both ways round
  ASSERT_TRUE(builder);
  const LevelData record = Record(100);
  ASSERT_EQ(builder->vehicleControllers.size(), record.CarData.size());
  for (std::size_t i = 0; i < record.CarData.size(); ++i) {
    SCOPED_TRACE("car " + std::to_string(i));
    auto car = Car(static_cast<int>(i));
    ASSERT_TRUE(car);
    const engine::GameObject& object = car->gameObject();
    EXPECT_TRUE(object.CompareTag("Vehicle"));
    EXPECT_EQ(object.layer(), Layer("Obstacle"));
    EXPECT_TRUE(object.GetComponent<VehicleMovementCheck>());
    // Exactly once: a car listed twice would be left in the list, or handled twice, after one
    // removal.
    EXPECT_EQ(std::count(builder->vehicleControllers.begin(), builder->vehicleControllers.end(), car), 1);
    ASSERT_TRUE(car->_boxCollider);
    EXPECT_TRUE(car->_boxCollider->enabled()) << "back on after its refresh";

    const Float_Vector scale = record.CarData[i].Scale;
    // A cell is 10 units, so half a car is 5 times its longer side: scale 3 gives 15.
    EXPECT_FLOAT_EQ(car->Get_Half_Length(), 5 * std::max(scale.x, scale.z));
    const engine::Bounds box = car->_boxCollider->bounds();
    const bool horizontal = car->Get_CurrentOrientation() == VehicleOrientation::Horizontal;
    // Bounds are in world axes and a horizontal car is turned, so its width lies along z, and
    // along x for a vertical one. The half width is 18 / 2 = 9.
    EXPECT_FLOAT_EQ(horizontal ? box.extents.z : box.extents.x, DefaultWayCheckDef().sideOffset)
        << "the side rays start on the car's side faces";
    ASSERT_TRUE(car->trailTransform);
    // Half a length back from the centre along the car's own forward, so the same line holds for
    // both orientations. Only x and z are compared, as the trail's height is its own.
    const Vector3 tail = car->transform().position() - car->transform().forward() * car->Get_Half_Length();
    EXPECT_NEAR(car->trailTransform->position().x, tail.x, 1e-3);
    EXPECT_NEAR(car->trailTransform->position().z, tail.z, 1e-3);
  }

  auto car = Car(0);
  // A direction outside the enum must throw and must also leave the car on the layer that other
  // cars' rays can meet. This comes last because the car is unusable afterwards.
  car->Set_Last_SwipeDirection(static_cast<SwipeDirection>(9));
  EXPECT_THROW(car->Set_Target(), std::out_of_range);
  EXPECT_EQ(car->gameObject().layer(), Layer("Obstacle"));
  car->Set_Orientation(static_cast<VehicleOrientation>(7));
  EXPECT_THROW(car->Set_HalfLength(), std::out_of_range);
}

TEST_F(VehicleMovementTest, AllThreeRaysOnTheRoadSendTheCarOutOneUnitShortOfItsStop) {
  // Two horizontal cars with 20 units of lot before the right road.
  ASSERT_TRUE(PlayRecord(RecordText({{-5, 25, 3, 2}, {-5, -25, 3, 2}})));
  Swipe(0, SwipeDirection::Right);
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnPath) << "before the slide starts";
  EXPECT_TRUE(Car(0)->Is_Moving_In_Field());
  // The front is at -5 + 15 = 10 and the road's edge at 30, so the centre moves 20 units, to 30 -
  // 15 = 15.
  ExpectNear(Car(0)->targetPos, {15, -4, 25}, "the front stops at the road's edge");
  ExpectNear(Car(0)->PathCheckTargetPos(), {30, -4, 25}, "the centre ray's hit at the car's height");
  Swipe(1, SwipeDirection::Right);
  // Taken before the first frame of the slide, so the time measured below covers the whole of it.
  const double start = world().time();
  Step();
  EXPECT_EQ(Plays("CarDrift"), 2);
  EXPECT_EQ(Plays("CarEngine"), 1) << "one engine loop for all cars on the road";
  EXPECT_TRUE(Looping("CarEngine"));

  ASSERT_TRUE(RunUntil([&] { return !Car(0)->Is_Moving_In_Field(); }, 1));
  // 20 / 200 = 0.1 s, give or take one frame, because the end is noticed only between frames.
  EXPECT_NEAR(world().time() - start, 0.1, 1.0 / 60 + 1e-6) << "20 units at 200 a second";
  ExpectNear(Car(0)->transform().position(), {14, -4, 25}, "set back 1 unit");
  EXPECT_EQ(PulseCount(), 0u) << "reaching the road is no bump";
  EXPECT_FALSE(Car(0)->CanMove());
  // The end of the slide does not let the car go by itself. The gate looks at the ring first, and
  // that takes one more frame.
  Step();
  EXPECT_TRUE(Car(0)->CanMove()) << "no leaving car near: let go at the first look";
  EXPECT_EQ(Car(0)->gameObject().layer(), Layer("Ignore Raycast"));
}

TEST_F(VehicleMovementTest, ACarAtTheRoadInTheWayOfTheSecondSideRayMakesABump) {
  // Car 1 stands on its way to the top road in the lane of car 0's second side ray (z 14);
  // car 0's centre and first side rays (z 5 and -4) pass below it to the right road.
  ASSERT_TRUE(PlayRecord(RecordText({{-15, 5, 3, 2}, {15, 25, 2, 3}})));
  // Car 1 reaches up to the top road and waits there, not yet let go, so it is still on the layer
  // the rays meet. Its collider spans x 6 to 24, and its slide moves it along z only, so the left
  // face stays at x 6.
  Swipe(1, SwipeDirection::Up);
  ASSERT_EQ(Car(1)->Get_Current_CarState(), CarState::OnPath);
  Swipe(0, SwipeDirection::Right);
  auto car = Car(0);
  // One blocked ray of the three is enough to keep the car on the field, even with its centre ray
  // clear to the road.
  EXPECT_EQ(car->Get_Current_CarState(), CarState::OnField);
  // The hit is that of the side ray, at z 5 + 9 = 14, not a point on the car's centre line.
  EXPECT_NEAR(car->collisionPos.x, 6, 1e-3) << "car 1's left face";
  EXPECT_NEAR(car->collisionPos.z, 14, 1e-3);
  // The stop is still measured along the car's own line: 6 - 15 = -9, and z stays 5.
  ExpectNear(car->targetPos, {-9, -4, 5}, "the front stops at car 1");
  ASSERT_TRUE(RunUntil([&] { return PulseCount() > 0; }, 1)) << "a bump";
  RunSeconds(0.5);
  ExpectNear(car->transform().position(), {-12, -4, 5}, "rests 3 short of its stop");
  EXPECT_FALSE(car->Is_Moving_In_Field());
}

TEST_F(VehicleMovementTest, ABumpSlidesAtConstantSpeedAndRestsThreeShortOfItsStop) {
  // A vertical car of half length 15 at z -20 swiped up towards one obstacle cell.
  const struct {
    const char* what;
    float wallZ;    // cell centre; its near face is 5 lower
    float stopZ;    // where the front meets the face
    double seconds; // of the slide at 200 units a second
  } cases[] = {
      {"an obstacle 40 ahead of the centre: 25 units", 25, 5, 0.125},
      {"the front already touches it: a slide of length 0", 0, -20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case puts the pulse count back to 0, which the check for exactly one
    // pulse needs.
    TearDown();
    SetUp();
    ASSERT_TRUE(PlayRecord(RecordText({{-10, -20, 2, 3}}, {{-10, c.wallZ}})));
    ScriptRandom({0});  // no numbered hit sound
    auto car = Car(0);
    Swipe(*car, SwipeDirection::Up);
    EXPECT_TRUE(car->Is_Moving_In_Field()) << "moving from the swipe on";
    ExpectNear(car->targetPos, {-10, -4, c.stopZ}, "stop point");

    const double start = world().time();
    ASSERT_TRUE(RunUntil([] { return PulseCount() > 0; }, 1));
    // The bump may not come before the slide's time is over, and it may be seen up to one frame
    // late. The small extra term takes up rounding in the summed clock.
    EXPECT_GE(world().time() - start, c.seconds - 1e-6);
    EXPECT_LT(world().time() - start, c.seconds + 1.0 / 60 + 1e-6);
    EXPECT_EQ(PulseCount(), 1u);
    ExpectNear(car->transform().position(), {-10, -4, c.stopZ - 1}, "set back 1 unit, its shake takes over");
    // The slide and the shake count as one movement, so the flag has no gap between them.
    EXPECT_TRUE(car->Is_Moving_In_Field()) << "until the shake ends";
    EXPECT_EQ(car->Get_Current_CarState(), CarState::OnField);
    RunSeconds(0.5);
    ExpectNear(car->transform().position(), {-10, -4, c.stopZ - 3}, "rest");
    EXPECT_FALSE(car->Is_Moving_In_Field());
  }
}

TEST_F(VehicleMovementTest, ABumpsShakeRestAndEffectFollowTheCarsOwnSwipeNotALaterOne) {
  // Car 0 slides 25 units up to an obstacle; car 1 touches the right road.
  const struct {
    const char* what;
    SwipeDirection later;  // the swipe input's direction when car 0 bumps
  } cases[] = {{"car 1 swiped right meanwhile", SwipeDirection::Right}, {"a tap meanwhile", SwipeDirection::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto builder = PlayRecord(RecordText({{-10, -20, 2, 3}, {15, 30, 3, 2}}, {{-10, 25}}));
    ASSERT_TRUE(builder);
    Swipe(0, SwipeDirection::Up);
    // 0.05 s covers 10 of the 25 units, so the later swipe falls in the middle of the slide.
    RunSeconds(0.05);
    // A tap moves no car and only changes the shared direction, so it is written directly. The
    // other case goes through a real swipe of car 1, which writes the same field.
    if (c.later == SwipeDirection::None)
      TouchDetectController::Inst->currentSwipeDirection = SwipeDirection::None;
    else
      Swipe(1, c.later);
    // Counted after the later swipe and just before the bump, so the one child added since then is
    // the effect and its index equals this count.
    const int effects = builder->transform().childCount();
    ASSERT_TRUE(RunUntil([] { return PulseCount() > 0; }, 1));
    ASSERT_EQ(builder->transform().childCount(), effects + 1) << "the bump's effect";
    const engine::Transform& effect = builder->transform().GetChild(effects);
    EXPECT_NEAR(effect.eulerAngles().y, 90, 1e-3) << "turned for an up swipe";
    // The stop is z 5 and the car is set back to z 4. Had the shared direction been used, a right
    // swipe would have moved x instead.
    ExpectNear(Car(0)->transform().position(), {-10, -4, 4}, "set back along its own swipe");
    RunSeconds(0.5);
    ExpectNear(Car(0)->transform().position(), {-10, -4, 2}, "rests 3 short along its own swipe");
  }
}

TEST_F(VehicleMovementTest, EveryBumpSoundsAndTwoDrawsInThreeAddANumberedHit) {
  // The car touches the obstacle; after each bump it rests 3 short and bumps again.
  ASSERT_TRUE(PlayRecord(RecordText({{-10, -20, 2, 3}}, {{-10, 0}})));
  // The first draw is taken modulo 3 and 0 means no numbered hit. After 1 or 2 a second draw picks
  // the digit, so {2, 4} plays "CarHit 4".
  const struct {
    std::vector<std::uint32_t> draws;  // chance of 3, then digit of 5
    std::optional<int> digit;
  } cases[] = {{{0}, std::nullopt}, {{1, 0}, 0}, {{2, 4}, 4}, {{1, 2}, 2}};
  // The world is not rebuilt between these cases, so pulses add up over them, while the sounds are
  // forgotten at the start of each.
  std::size_t pulses = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draws[0]);
    ScriptRandom(c.draws, 9);  // later draws: no emoji
    ForgetSounds();
    Swipe(0, SwipeDirection::Up);
    ASSERT_TRUE(RunUntil([] { return !Car(0)->Is_Moving_In_Field(); }, 2));
    EXPECT_EQ(PulseCount(), ++pulses) << "a medium pulse";
    EXPECT_FLOAT_EQ(engine::Haptics::Recorded().back().amplitude, 0.5f);
    EXPECT_EQ(Plays("CarHitDefault"), 1);
    // All five digits are checked, so a wrong extra hit fails too. An empty optional equals no
    // digit, which makes the expected count 0 for each.
    for (int digit = 0; digit < 5; ++digit)
      EXPECT_EQ(Plays("CarHit " + std::to_string(digit)), c.digit == digit ? 1 : 0) << digit;
    RunSeconds(1);  // the sounds end
  }
}

TEST_F(VehicleMovementTest, TheGateHoldsACarWhileALeavingCarIsWithin13RingPointsBeforeOr5PastItsEntry) {
  // The values sit on both edges of the window. With an entry near ring index 20, the leaving car
  // stands near 6, 7, 20, 25 and 26, and the middle three hold the car back.
  const struct {
    int along;  // the leaving car's ring index minus the entry point's
    bool waits;
  } cases[] = {{-14, false}, {-13, true}, {0, true}, {5, true}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.along);
    TearDown();
    SetUp();
    auto builder = PlayRecord(RecordText(kGateBoard));
    ASSERT_TRUE(builder);
    // With the rules gone, car 0 is let go but not driven, so it stays on the ring point it is
    // placed on.
    RemoveRules();
    // Car 0 has to be let go before it can block, since a car still waiting at the road does not
    // count.
    Release(0, SwipeDirection::Right);
    Swipe(1, SwipeDirection::Down);
    const int entry = EntryIndex(1);
    const auto& ring = builder->Get_PathPoints();
    ASSERT_GE(entry + c.along, 0);
    ASSERT_LT(entry + c.along, static_cast<int>(ring.size()));
    // Placed before the next frames run, so car 1's very first look already finds it there.
    Car(0)->transform().SetPosition(ring[static_cast<std::size_t>(entry + c.along)]);
    Step(2);  // the slide of length 0 ends; the first look
    EXPECT_EQ(Car(1)->CanMove(), !c.waits);
    // Long enough for the gate to look again, and with nothing moved the answer must stay the
    // same.
    RunSeconds(0.7);
    EXPECT_EQ(Car(1)->CanMove(), !c.waits) << "the leaving car stays where it is";
    EXPECT_EQ(Car(1)->Get_Current_CarState(), CarState::OnPath);
    EXPECT_EQ(Car(1)->gameObject().layer(), Layer(c.waits ? "Obstacle" : "Ignore Raycast"));
  }
}

TEST_F(VehicleMovementTest, ACarStillWaitingAtTheRoadNeverBlocks) {
  auto builder = PlayRecord(RecordText(kGateBoard));
  ASSERT_TRUE(builder);
  RemoveRules();
  Release(0, SwipeDirection::Right);
  Swipe(1, SwipeDirection::Down);
  Swipe(2, SwipeDirection::Down);
  const auto& ring = builder->Get_PathPoints();
  const int entry = EntryIndex(1);
  // Car 0 stands on car 1's entry, and that is within car 2's window too, so one blocker holds
  // both cars.
  Car(0)->transform().SetPosition(ring[static_cast<std::size_t>(entry)]);
  Step(2);
  ASSERT_FALSE(Car(1)->CanMove());
  ASSERT_FALSE(Car(2)->CanMove());
  // This makes sure the test proves something: if car 2 stood outside car 1's window, car 1 would
  // go whether or not waiting cars counted.
  const int along = builder->Get_Nearest_PathPoint_Index(Car(2)->transform().position()) - entry;
  ASSERT_GE(along, -13) << "car 2 waits within car 1's window";
  ASSERT_LE(along, 5);

  Car(0)->transform().SetPosition(ring.back());  // gone up the exit road
  // Time enough for both waiting cars to look again.
  RunSeconds(0.35);
  EXPECT_TRUE(Car(1)->CanMove()) << "car 1 looks first and goes although car 2 waits near";
  EXPECT_TRUE(Car(2)->CanMove()) << "car 1 now leaves, but out of car 2's window";
}

TEST_F(VehicleMovementTest, AWaitingCarHornsAndTiltsOnceAndShakesEverySecondUntilLetGo) {
  ASSERT_TRUE(PlayRecord(RecordText(kGateBoard)));
  ScriptRandom({}, 1);  // no emoji
  Release(0, SwipeDirection::Right);  // and driven out along the ring past car 1's entry
  auto car = Car(1);
  Swipe(*car, SwipeDirection::Down);
  // Forgotten after the swipe and before the wait begins, so the horn counted below belongs to
  // this wait.
  ForgetSounds();
  // The repeating shake is set up when the gate first turns the car away, so its timer marks the
  // start of the wait.
  ASSERT_TRUE(RunUntil([&] { return car->IsInvoking("InvokeShake"); }, 1)) << "the first wait";
  const double firstWait = world().time();
  float lean = 0;
  int shakes = 0;
  bool wasShaking = false;
  bool leanedLater = false;
  // The rules drive the car off once it is let go, so its Ref is checked before each use. The 10 s
  // limit ends the loop if it is never let go.
  while (car && !car->CanMove() && world().time() < firstWait + 10) {
    const bool shaking = car->shakeTween.IsActive();
    // Counts a change from still to shaking, so a shake that lasts several frames counts once.
    if (shaking && !wasShaking) ++shakes;
    wasShaking = shaking;
    // The first half second belongs to the tilt of the first wait. A lean of more than half a
    // degree after that would be a second tilt.
    if (world().time() < firstWait + 0.5)
      lean = std::max(lean, Lean(car->transform()));
    else if (Lean(car->transform()) > 0.5f)
      leanedLater = true;
    Step();
  }
  ASSERT_TRUE(car && car->CanMove()) << "let go once the leaving car has passed";
  const double waited = world().time() - firstWait;
  EXPECT_GT(lean, 1) << "it tilts itself on its first wait";
  EXPECT_FALSE(leanedLater) << "and only then";
  EXPECT_EQ(Plays("CarHorn"), 1);
  EXPECT_GE(shakes, 1);
  // The first shake comes at once and then one a second, so a wait of 2.5 s allows at most 2 + 1 =
  // 3.
  EXPECT_LE(shakes, static_cast<int>(waited) + 1) << "one a second";
  // A short wait may end before the second shake is due, so that shake is asked for only after
  // more than a second.
  if (waited > 1.2) {
    EXPECT_GE(shakes, 2);
  }
  EXPECT_FALSE(car->IsInvoking("InvokeShake")) << "stopped when let go";
  EXPECT_FALSE(car->IsInvoking("Check_All_Car_Passed"));
}

TEST_F(VehicleMovementTest, ACarReachingTheRoadTailFirstLeavesReversingWhereverItsShakeLeftIt) {
  // Four cars touching the four roads of a 60 by 100 lot; the template's nose is +z, a
  // horizontal car is turned to face +x.
  ASSERT_TRUE(PlayRecord(RecordText({{15, 0, 3, 2}, {-15, 0, 3, 2}, {15, 35, 2, 3}, {-15, -35, 2, 3}}, {}, 10)));
  RemoveRules();
  const struct {
    int car;
    SwipeDirection swipe;
    bool reversing;
  } cases[] = {{0, SwipeDirection::Right, false},
               {1, SwipeDirection::Left, true},
               {2, SwipeDirection::Up, false},
               {3, SwipeDirection::Down, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.car);
    auto car = Car(c.car);
    Swipe(*car, c.swipe);
    // The slide has length 0, because each car already touches its road, so one frame brings it to
    // rest.
    Step();
    ASSERT_EQ(car->Get_Current_CarState(), CarState::OnPath);
    EXPECT_EQ(car->Is_Reversing_At_HandOff(), c.reversing) << "at rest, 1 unit short of its stop";
    // A waiting shake throws the car 3 units along the swipe, past its stop point.
    car->transform().SetPosition(car->transform().position() + SwipeVector(c.swipe) * 3);
    // The car was 1 unit short of its stop and is now 2 past it. The direction from car to stop
    // has turned round, so an answer taken from the present position would flip here.
    EXPECT_EQ(car->Is_Reversing_At_HandOff(), c.reversing) << "mid-shake";
  }
}

TEST_F(VehicleMovementTest, ALetGoCarNoLongerStopsTheRaysOfTheCarsBehindIt) {
  // Car 0 touches the right road; car 1 stands right behind it.
  const struct {
    bool letGo;
    CarState behind;
  } cases[] = {{true, CarState::OnPath}, {false, CarState::OnField}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letGo);
    TearDown();
    SetUp();
    ASSERT_TRUE(PlayRecord(RecordText({{15, -10, 3, 2}, {-15, -10, 3, 2}})));
    if (c.letGo) {
      RemoveRules();
      Release(0, SwipeDirection::Right);
    }
    // Car 0 has not moved in either case; only its layer differs. Let go, it is passed by the rays
    // and car 1 slides to 30 - 15 - 1 = 14. Otherwise its rear at x 0 stops car 1 at -15, which
    // then rests at -18.
    Swipe(1, SwipeDirection::Right);
    EXPECT_EQ(Car(1)->Get_Current_CarState(), c.behind);
    ASSERT_TRUE(RunUntil([] { return !Car(1)->Is_Moving_In_Field(); }, 2));
    RunSeconds(0.7);
    if (c.letGo) {
      ExpectNear(Car(1)->transform().position(), {14, -4, -10}, "at the road");
      EXPECT_FALSE(Car(1)->CanMove()) << "waits: car 0 still stands at its entry";
    } else {
      ExpectNear(Car(1)->transform().position(), {-18, -4, -10}, "bumped into car 0");
    }
  }
}

TEST_F(VehicleMovementTest, AWayCheckThatFindsNothingLeavesTheCarWhereItIs) {
  ASSERT_TRUE(PlayRecord(RecordText({{-10, -20, 2, 3}}, {{-10, 25}})));
  auto car = Car(0);
  // The first bump leaves a stop point of z 5 behind in the car. A later check that finds nothing
  // must not send the car there.
  Swipe(*car, SwipeDirection::Up);
  ASSERT_TRUE(RunUntil([&] { return !car->Is_Moving_In_Field(); }, 2));
  const Vector3 rest = car->transform().position();
  ExpectNear(rest, {-10, -4, 2}, "after the bump");
  // Nothing left for a ray to meet but the car itself.
  for (const auto& collider : world().FindObjectsOfType<engine::BoxCollider>())
    if (collider && &collider->gameObject() != &car->gameObject()) collider->SetEnabled(false);

  // None is tried as well: a tap has no direction to look in and must leave the car just as still.
  for (SwipeDirection swipe : {SwipeDirection::Down, SwipeDirection::Up, SwipeDirection::None}) {
    SCOPED_TRACE(static_cast<int>(swipe));
    Swipe(*car, swipe);
    EXPECT_FALSE(car->Is_Moving_In_Field());
    RunSeconds(0.5);
    ExpectNear(car->transform().position(), rest, "not sent to the last stop point");
    // This is the pulse of the first bump; none has been added since.
    EXPECT_EQ(PulseCount(), 1u) << "no bump";
    EXPECT_EQ(car->Get_Current_CarState(), CarState::OnField);
    EXPECT_EQ(car->gameObject().layer(), Layer("Obstacle"));
  }
}

TEST_F(VehicleMovementTest, ACarThatTouchesAPersonStopsWhereItIsAndTheGameEndsTwoSecondsLater) {
  auto builder = PlayRecord(RecordText({{-10, -20, 2, 3}}, {{-10, 25}}));
  ASSERT_TRUE(builder);
  auto car = Car(0);
  Swipe(*car, SwipeDirection::Up);
  RunSeconds(0.05);
  // The person's component starts it on the person; any host of the scene will do.
  builder->StartRoutine(car->On_Collide_With_Moving_Object());
  // No frame has run since the routine was started, so the car stops in its first step and not a
  // frame later.
  EXPECT_EQ(car->Get_Current_CarState(), CarState::OnField);
  EXPECT_FALSE(car->Is_Moving_In_Field());
  const Vector3 stopped = car->transform().position();
  EXPECT_LT(stopped.z, 5);
  // 1.9 s is just short of the two seconds and the 0.3 s below goes past them, so the end is
  // caught between 1.9 and 2.2 s.
  RunSeconds(1.9);
  ExpectNear(car->transform().position(), stopped, "the slide was killed");
  EXPECT_EQ(PulseCount(), 0u) << "no bump";
  // A reference and not a copy, so the second count sees the popup added in between.
  auto& popups = GeneralDataManager::Instance->currentOpenedPopupList;
  EXPECT_EQ(std::count(popups.begin(), popups.end(), GeneralDataManager::Popup::GameOver), 0);
  RunSeconds(0.3);
  EXPECT_EQ(std::count(popups.begin(), popups.end(), GeneralDataManager::Popup::GameOver), 1);
  EXPECT_EQ(GameManager::Instance->gameOverReason, GameOverReason::HitPerson);
}

TEST_F(VehicleMovementTest, ACarDestroyedMidSlideOrWhileWaitingLeavesNothingBehind) {
  {
    SCOPED_TRACE("mid-slide: 25 units up to an obstacle");
    auto builder = PlayRecord(RecordText({{-10, -20, 2, 3}}, {{-10, 25}}));
    ASSERT_TRUE(builder);
    Swipe(0, SwipeDirection::Up);
    RunSeconds(0.05);
    ASSERT_TRUE(Car(0)->Is_Moving_In_Field());
    world().Destroy(Car(0)->gameObject());
    const int errors = ErrorCount();
    // The slide had 0.075 s left, so its end and a bump would both fall within this time.
    RunSeconds(0.5);
    EXPECT_EQ(ErrorCount(), errors);
    EXPECT_EQ(PulseCount(), 0u) << "the slide never ended in a bump";
    EXPECT_TRUE(builder->vehicleControllers.empty());
  }
  TearDown();
  SetUp();
  {
    SCOPED_TRACE("waiting at the road while another car drives past");
    auto builder = PlayRecord(RecordText(kGateBoard));
    ASSERT_TRUE(builder);
    Release(0, SwipeDirection::Right);
    Swipe(1, SwipeDirection::Down);
    ASSERT_TRUE(RunUntil([] { return Car(1)->IsInvoking("InvokeShake"); }, 1));
    // Kept as an address to compare with only; the object is gone after the next line's
    // destruction and is not read through it.
    const engine::GameObject* waiting = &Car(1)->gameObject();
    world().Destroy(Car(1)->gameObject());
    const int errors = ErrorCount();
    // Longer than the one second between shakes, so a timer left running would fire at least once.
    RunSeconds(1.5);
    EXPECT_EQ(ErrorCount(), errors) << "no timed call or callback of a gone car";
    for (const auto& car : builder->vehicleControllers) {
      EXPECT_TRUE(car);
      // A failed EXPECT does not stop the test, so an empty Ref has to be kept from the line
      // below.
      if (car) {
        EXPECT_NE(&car->gameObject(), waiting);
      }
    }
  }
}

TEST_F(VehicleMovementTest, TheEngineStopsWhenTheLastCarOnTheRoadIsDestroyed) {
  auto builder = PlayRecord(RecordText({{15, 10, 3, 2}, {-15, -25, 2, 3}}));
  ASSERT_TRUE(builder);
  RemoveRules();
  Release(0, SwipeDirection::Right);
  Swipe(1, SwipeDirection::Down);
  Step();
  ASSERT_TRUE(Looping("CarEngine"));
  world().Destroy(Car(0)->gameObject());
  // Destroy takes effect with the frame, so the list and the engine loop are looked at after one
  // step.
  Step();
  EXPECT_TRUE(Looping("CarEngine")) << "car 1 is still on the road";
  EXPECT_EQ(builder->vehicleControllers.size(), 1u);
  world().Destroy(Car(1)->gameObject());
  Step();
  EXPECT_FALSE(Looping("CarEngine"));
  EXPECT_TRUE(builder->vehicleControllers.empty());
}
