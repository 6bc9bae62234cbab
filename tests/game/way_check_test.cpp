// The way check: which ray's hit ends a slide, the ray origins, and where a car stops, is set
// back and rests.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/level/way_check.h"

namespace {
using engine::Vector3;

WayRay Road(float distance) { return {true, true, distance}; }
WayRay Car(float distance) { return {true, false, distance}; }
constexpr WayRay kMiss{};

// The car drives out only when all three rays meet the road, and then the second side's distance
// is ignored: in the first case 20 wins although 10 is nearer. Otherwise the nearest hit decides,
// and equal distances keep the earlier ray, so 30, 40, 30 gives ray 0.
TEST(WayCheck, TheNearestHitStopsTheCarUnlessAllThreeRaysMeetTheRoad) {
  const WayCheckDef def = DefaultWayCheckDef();
  const struct {
    const char* what;
    std::array<WayRay, 3> rays;  // centre, first side, second side
    // Whether the car drives out, then the index of the deciding ray, or -1 when no hit counts.
    WayStop stop;
  } cases[] = {
      {"all on the road: the nearer of centre and first side", {Road(30), Road(20), Road(10)}, {true, 1}},
      {"all on the road, a tie: the centre", {Road(20), Road(20), Road(10)}, {true, 0}},
      {"second side meets a nearer waiting car", {Road(30), Road(30), Car(20)}, {false, 2}},
      {"second side meets a farther waiting car: the road's edge", {Road(30), Road(30), Car(50)}, {false, 0}},
      {"first side meets a car", {Road(30), Car(40), Road(30)}, {false, 0}},
      {"a later ray only when strictly nearer", {Car(40), Car(40), Car(40)}, {false, 0}},
      {"a ray that hits nothing changes nothing", {kMiss, Car(40), Car(40)}, {false, 1}},
      {"a missing centre ray never drives out", {kMiss, Road(30), Road(30)}, {false, 1}},
      {"no hit at all: no stop", {kMiss, kMiss, kMiss}, {false, -1}},
      {"the centre counts only below the no-hit distance", {Car(def.noHitDistance), kMiss, kMiss}, {false, -1}},
  };
  for (const auto& c : cases) {
    // Names the failing row, since one shared assertion serves the whole table.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PickWayStop(c.rays, def), c.stop);
  }
}

// Side rays start 9 units off the centre, across the car's axis, lower coordinate first: z 10
// gives 1 and 19.
TEST(WayCheck, RaysStartAtTheCentreAndBothSideFaces) {
  const WayCheckDef def = DefaultWayCheckDef();
  const Vector3 centre{5, -4, 10};
  EXPECT_EQ(WayRayOrigins(centre, VehicleOrientation::Horizontal, def),
            (std::array<Vector3, 3>{centre, Vector3{5, -4, 1}, Vector3{5, -4, 19}}));
  EXPECT_EQ(WayRayOrigins(centre, VehicleOrientation::Verticle, def),
            (std::array<Vector3, 3>{centre, Vector3{-4, -4, 10}, Vector3{14, -4, 10}}));
}

TEST(WayCheck, TheFrontStopsAtTheHitThenTheCarIsSetBackAndRestsShortOfIt) {
  const WayCheckDef def = DefaultWayCheckDef();
  // A car of half length 15 at (0, -4, 0); the hit comes from a side ray, off the car's lane
  // and height.
  const Vector3 car{0, -4, 0};
  // Only the coordinate along the swipe comes from the hit. A right swipe to 40 stops the centre
  // at 40 - 15 = 25; the set-back takes 1 off, giving 24, while the rest is measured from the stop
  // again, 3 short of it, at 22.
  const struct {
    SwipeDirection swipe;
    Vector3 hit, stop, setBack, rest;
  } cases[] = {
      {SwipeDirection::Right, {40, 1, 9}, {25, -4, 0}, {24, -4, 0}, {22, -4, 0}},
      {SwipeDirection::Left, {-40, 1, -9}, {-25, -4, 0}, {-24, -4, 0}, {-22, -4, 0}},
      {SwipeDirection::Up, {9, 1, 40}, {0, -4, 25}, {0, -4, 24}, {0, -4, 22}},
      {SwipeDirection::Down, {-9, 1, -40}, {0, -4, -25}, {0, -4, -24}, {0, -4, -22}},
      // Front already touching: a slide of length 0.
      {SwipeDirection::Right, {15, 1, 9}, car, {-1, -4, 0}, {-3, -4, 0}},
      {SwipeDirection::None, {40, 1, 9}, car, car, car},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.swipe));
    const Vector3 stop = StopPosition(car, c.hit, c.swipe, 15);
    EXPECT_EQ(stop, c.stop);
    // When the front already touches, the stop equals the start, so both results lie behind it, at
    // -1 and -3.
    EXPECT_EQ(SetBackPosition(stop, car, c.swipe, def), c.setBack);
    EXPECT_EQ(BumpRestPosition(stop, c.swipe, def), c.rest);
  }
  // 25 units at the default speed take 0.125 s.
  EXPECT_FLOAT_EQ(Vector3::Distance(car, StopPosition(car, {40, 1, 9}, SwipeDirection::Right, 15)) / def.slideSpeed,
                  0.125f);
}

// Such a value must throw and not pass for None, which leaves the car where it is.
TEST(WayCheck, ASwipeOutsideTheEnumerationIsAnError) {
  const auto bad = static_cast<SwipeDirection>(9);
  EXPECT_THROW(SwipeVector(bad), std::out_of_range);
  EXPECT_THROW(StopPosition({}, {}, bad, 15), std::out_of_range);
  EXPECT_THROW(SetBackPosition({}, {}, bad, DefaultWayCheckDef()), std::out_of_range);
}

}  // namespace
