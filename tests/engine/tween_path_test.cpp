// Paths: curves through points at constant speed, path tweens from where the object
// stands, facing a point ahead on the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tween_fixture.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::PathCurve;
using engine::PathType;
using engine::Quaternion;
using engine::Tween;
using engine::Vector3;

// Degrees between two directions.
float AngleBetween(Vector3 a, Vector3 b) {
  const float c = Vector3::Dot(a.Normalized(), b.Normalized());
  // Rounding can push the dot product of two parallel unit vectors slightly past 1, where acos
  // returns NaN and every comparison on the result fails, so the value is clamped first. The
  // factor turns radians into degrees.
  return std::acos(std::clamp(c, -1.0f, 1.0f)) * 57.29578f;
}

TEST(PathCurve, PassesThroughItsPointsAtConstantSpeed) {
  // The segments differ in length (10, 10, about 20.6 and about 30.4), so a curve that gave each
  // segment an equal share of the fraction would fail the speed check below.
  const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {30, 5, 10}, {30, 0, -20}};
  struct Case {
    PathType type;
    int resolution;   // samples per segment
    float tolerance;  // of the speed, relative
  };
  // Linear segments are held to 0.1 percent. The allowance for CatmullRom shrinks from 15 to 2
  // percent as the samples per segment rise from 10 to 50, because distance along a curve is
  // approximated from its samples.
  for (const Case c : {Case{PathType::Linear, 10, 1e-3f}, Case{PathType::CatmullRom, 10, 0.15f},
                       Case{PathType::CatmullRom, 50, 0.02f}}) {
    const PathType type = c.type;
    const PathCurve curve(type, points, c.resolution);
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_TRUE(Near(curve.PointAt(curve.FractionAt(i)), points[i])) << static_cast<int>(type) << " point " << i;
    EXPECT_FLOAT_EQ(curve.FractionAt(0), 0);
    EXPECT_FLOAT_EQ(curve.FractionAt(points.size() - 1), 1);
    // Equal fractions are equal distances along the curve (a step across a corner is cut short).
    const int steps = 200;
    const float step_length = curve.Length() / steps;
    for (int k = 1; k <= steps; ++k) {
      const float from = (k - 1) / float(steps), to = k / float(steps);
      bool across_a_point = false;
      // Interior points alone are tested, from the second to the last but one. The strict
      // comparisons keep a step that merely begins or ends on a point, as its chord does not cut
      // the corner.
      for (std::size_t i = 1; i + 1 < points.size(); ++i)
        across_a_point = across_a_point || (curve.FractionAt(i) > from && curve.FractionAt(i) < to);
      if (across_a_point) continue;
      const float d = Vector3::Distance(curve.PointAt(from), curve.PointAt(to));
      EXPECT_NEAR(d, step_length, step_length * c.tolerance) << static_cast<int>(type) << " step " << k;
    }
  }
  const PathCurve linear(PathType::Linear, points);
  // The last two terms are the slanted legs: (20, 5, 0) gives the root of 400 + 25, and (0, -5,
  // -30) the root of 25 + 900.
  EXPECT_FLOAT_EQ(linear.Length(), 10 + 10 + std::sqrt(425.0f) + std::sqrt(925.0f));
  // The third point lies two legs of 10 along the path, so its fraction is 20 over the whole
  // length.
  EXPECT_FLOAT_EQ(linear.FractionAt(2), 20 / linear.Length());
}

TEST(PathCurve, CatmullRomTurnsSmoothlyWhereLinearTurnsSharply) {
  const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  const float linear_turn = [&] {
    const PathCurve c(PathType::Linear, points);
    // The corner is halfway along a length of 20, so a fraction of 0.01 to either side is a chord
    // of 0.2. The chords run along +x and then +z, which makes the turn 90 degrees.
    const float f = c.FractionAt(1);
    return AngleBetween(c.PointAt(f) - c.PointAt(f - 0.01f), c.PointAt(f + 0.01f) - c.PointAt(f));
  }();
  const PathCurve smooth(PathType::CatmullRom, points);
  const float f = smooth.FractionAt(1);
  const float smooth_turn = AngleBetween(smooth.PointAt(f) - smooth.PointAt(f - 0.01f),
                                         smooth.PointAt(f + 0.01f) - smooth.PointAt(f));
  EXPECT_NEAR(linear_turn, 90, 0.5f);
  EXPECT_LT(smooth_turn, 10);
  // A small turn at the corner has to come from bending the legs, so halfway to the corner the
  // curve must lie off the straight line.
  EXPECT_GT(Vector3::Distance(smooth.PointAt(f / 2), {5, 0, 0}), 0.01f);  // a curve, not the segment
}

TEST(PathCurve, RepeatedPointsAddNothing) {
  const PathCurve with(PathType::CatmullRom, {{0, 0, 0}, {0, 0, 0}, {0, 7, 0}, {0, 7, 0}, {0, 0, 0}});
  const PathCurve without(PathType::CatmullRom, {{0, 0, 0}, {0, 7, 0}, {0, 0, 0}});
  EXPECT_FLOAT_EQ(with.Length(), without.Length());
  // Indices still count the repeated points: index 3 is the second (0, 7, 0), which is 7 along a
  // length of 14.
  EXPECT_FLOAT_EQ(with.FractionAt(3), 0.5f);
  for (int k = 0; k <= 20; ++k) EXPECT_TRUE(Near(with.PointAt(k / 20.0f), without.PointAt(k / 20.0f))) << k;
  // A path of one point has no length to divide by, yet it must answer with that point, and an
  // empty path with the origin.
  EXPECT_TRUE(Near(PathCurve(PathType::Linear, {{1, 2, 3}}).PointAt(0.5f), {1, 2, 3}));
  EXPECT_TRUE(Near(PathCurve().PointAt(0.5f), {0, 0, 0}));
}

class PathTweens : public TweenFixture {};

TEST_F(PathTweens, APathRunsFromWhereTheObjectIsAtTheFirstRunThroughItsPoints) {
  engine::Transform& box = Box({50, 0, 50});
  // Twelve units in 1.5 s is 8 units a second, so a run of 0.25 s covers 2 units and every second
  // sample lands on a path point.
  Tween::Path(box, {{4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, 1.5f).SetEase(Ease::Linear).OnComplete(Note("complete"));
  box.SetPosition({0, 0, 0});  // the path starts here: three legs of 4
  const Vector3 expected[] = {{2, 0, 0}, {4, 0, 0}, {4, 0, 2}, {4, 0, 4}, {2, 0, 4}, {0, 0, 4}};
  for (const Vector3& at : expected) {
    Run(0.25);
    EXPECT_TRUE(Near(box.position(), at)) << world.time();
  }
  EXPECT_EQ(seen, std::vector<std::string>{"complete"});
  EXPECT_LT(Quaternion::Angle(box.rotation(), Quaternion::Identity()), 1e-3f);  // no look-ahead: not turned
}

TEST_F(PathTweens, LookAheadFacesAlongThePath) {
  engine::Transform& car = Box();
  Tween::Path(car, {{4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, 1.5f, PathType::Linear, 0.02f).SetEase(Ease::Linear);
  const Vector3 facing[] = {Vector3::Right(), Vector3::Forward(), Vector3::Forward(), Vector3::Left()};
  // At 8 units a second these times are 2, 5, 7 and 12 units along. At the very end no path is
  // left ahead, and the car must keep the direction of the last leg.
  const double times[] = {0.25, 0.625, 0.875, 1.5};  // on the first leg, the second twice, the end
  for (std::size_t i = 0; i < std::size(times); ++i) {
    // The times are absolute, so the run is the difference from the world's clock.
    world.RunSeconds(times[i] - world.time());
    EXPECT_LT(AngleBetween(car.forward(), facing[i]), 1) << times[i];
  }
}

TEST_F(PathTweens, AHopOnACurveRisesAndComesBackDown) {
  engine::Transform& person = Box({3, 0, 3});
  const Vector3 p = person.position();
  float lowest = 0, highest = 0;
  // The first point equals the start, so the path opens with a repeated point that must not cost
  // time. Up and down are equally long, which puts the top at half the duration.
  Tween::Path(person, {p, p + Vector3{0, 7, 0}, p}, 0.5f, PathType::CatmullRom).SetEase(Ease::Linear).OnUpdate([&] {
    lowest = std::min(lowest, person.position().y);
    highest = std::max(highest, person.position().y);
  });
  Run(0.25);
  EXPECT_TRUE(Near(person.position(), p + Vector3{0, 7, 0}));
  Run(0.25);
  EXPECT_TRUE(Near(person.position(), p));
  // The curve must not swing below the ground on its way into or out of the hop.
  EXPECT_GT(lowest, -1e-4f);
  EXPECT_FLOAT_EQ(highest, 7);
}

TEST_F(PathTweens, RelativePointsAreOffsetsFromTheStart) {
  engine::Transform& box = Box({10, 0, 0});
  // Both points are offsets from the start, not from one another: the end is (12, 0, 2), where
  // chained offsets would give (12, 0, 4).
  Tween::Path(box, {{0, 0, 2}, {2, 0, 2}}, 1).SetEase(Ease::Linear).SetRelative();
  Run(0.5);
  EXPECT_TRUE(Near(box.position(), {10, 0, 2}));
  Run(0.5);
  EXPECT_TRUE(Near(box.position(), {12, 0, 2}));
}

}  // namespace
}  // namespace enginetest
