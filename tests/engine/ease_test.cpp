// The Penner easing curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

// Checks the easing functions in two ways: against a table of expected values, and against
// relations that hold between curves. The table has one row per curve, and column i of a row
// belongs to sample time i, so the sample times and the rows must change together. The same table
// also supplies the list of curves for the end point and clamping test. The samples lie on both
// sides of 0.5, so both halves of the InOut curves are reached.
constexpr float kSamples[] = {0.1f, 0.25f, 0.5f, 0.8f};

// One row of the table. For InOutCubic, time 0.1 gives 4 * 0.1^3 = 0.004 and time 0.8 gives 1 - 4
// * 0.2^3 = 0.968.
struct EaseCase {
  Ease ease;
  float expected[4];  // at kSamples
};

// Worked out with the equations in their original (time, begin, change, duration) form:
// Back overshoot 1.70158 (x 1.525 for InOut), Elastic period 0.3 (0.45 for InOut), amplitude 1.
const EaseCase kCurves[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.8f}},
    {Ease::InSine, {0.01231166f, 0.07612047f, 0.2928932f, 0.690983f}},
    {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9510565f}},
    {Ease::InOutSine, {0.02447174f, 0.1464466f, 0.5f, 0.9045085f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.64f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.96f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.92f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.512f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.992f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.968f}},
    {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.4096f}},
    {Ease::OutQuart, {0.3439f, 0.6835938f, 0.9375f, 0.9984f}},
    {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.9872f}},
    {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.32768f}},
    {Ease::OutQuint, {0.40951f, 0.7626953f, 0.96875f, 0.99968f}},
    {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.99488f}},
    {Ease::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.25f}},
    {Ease::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9960938f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.9921875f}},
    {Ease::InCirc, {0.005012563f, 0.03175416f, 0.1339746f, 0.4f}},
    {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9797959f}},
    {Ease::InOutCirc, {0.01010205f, 0.0669873f, 0.5f, 0.9582576f}},
    {Ease::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.2941978f}},
    {Ease::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.092556f}},
    {Ease::InElastic, {0.001953125f, -0.005524272f, -0.015625f, -0.125f}},
    {Ease::OutElastic, {1.25f, 0.9116117f, 1.015625f, 1.001953f}},
    {Ease::InOutElastic, {0.0003391566f, 0.01196944f, 0.5f, 1.003906f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.6975f}},
    {Ease::OutBounce, {0.075625f, 0.4726562f, 0.765625f, 0.94f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.88625f}},
};

std::string Name(Ease ease) { return std::string(engine::EaseName(ease)); }

TEST(Ease, EveryCurveMatchesItsEquationAtSamplePoints) {
  // Relies on enumerators that count up from zero with InOutBounce last: Linear and ten families
  // of three make 31. A curve added after InOutBounce needs this line changed too.
  ASSERT_EQ(std::size(kCurves), static_cast<std::size_t>(Ease::InOutBounce) + 1) << "a curve without a case";
  for (const EaseCase& c : kCurves)
    for (std::size_t i = 0; i < std::size(kSamples); ++i)
      EXPECT_NEAR(Evaluate(c.ease, kSamples[i]), c.expected[i], 2e-6f) << Name(c.ease) << " at " << kSamples[i];
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsTime) {
  for (const EaseCase& c : kCurves) {
    // The ends are allowed a small rounding error, but the clamped times below are compared
    // exactly: -0.5 must give the very value of time 0, and 1.5 that of time 1.
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6f) << Name(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6f) << Name(c.ease);
    EXPECT_EQ(Evaluate(c.ease, -0.5f), Evaluate(c.ease, 0)) << Name(c.ease);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), Evaluate(c.ease, 1)) << Name(c.ease);
  }
}

TEST(Ease, OutMirrorsInAndInOutJoinsTheHalves) {
  struct Family {
    Ease in, out, in_out;
    // True if the first half of InOut is In at double speed and half height. For Back it is not:
    // In at 0.5 is -0.0877, half of which is -0.0438, while InOut at 0.25 is -0.0997.
    bool in_out_from_in;  // Back and Elastic shape their InOut with other constants
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  for (const Family& f : families)
    for (int i = 1; i < 20; ++i) {
      // Runs from 0.05 to 0.95; the end points have their own test.
      const float t = i / 20.0f;
      // Out is In turned by half a circle. For Quad at 0.25: In(0.75) = 0.5625, and 1 - 0.5625 =
      // 0.4375, the value of Out.
      EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 2e-5f) << Name(f.out) << " at " << t;
      // The two halves of InOut mirror each other about the middle, so at time 0.5 this also fixes
      // the value at one half.
      EXPECT_NEAR(Evaluate(f.in_out, t) + Evaluate(f.in_out, 1 - t), 1, 2e-5f) << Name(f.in_out) << " at " << t;
      // Only the first half is compared with In, as the symmetry above already ties the second
      // half to it. For Quad at 0.25: In(0.5) / 2 = 0.125.
      if (f.in_out_from_in && t < 0.5f) {
        EXPECT_NEAR(Evaluate(f.in_out, t), Evaluate(f.in, 2 * t) / 2, 2e-5f) << Name(f.in_out) << " at " << t;
      }
    }
}

TEST(Ease, BackOvershootsByAboutATenth) {
  // The starting values are ones the curves pass at their ends, so the samples decide both
  // extremes.
  float highest = 0, lowest = 1;
  // Steps of 0.001 come close enough to the peak, where the curve is nearly flat, for the
  // tolerance used below.
  for (int i = 0; i <= 1000; ++i) {
    highest = std::max(highest, Evaluate(Ease::OutBack, i / 1000.0f));
    lowest = std::min(lowest, Evaluate(Ease::InBack, i / 1000.0f));
  }
  EXPECT_NEAR(highest, 1.0998f, 1e-3f);
  EXPECT_NEAR(lowest, -0.0998f, 1e-3f);
}

TEST(Ease, DefaultIsOutQuadAndOtherValuesAreRefused) {
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
  EXPECT_EQ(engine::EaseName(Ease::InOutElastic), "InOutElastic");
  // Far beyond the last curve. Both functions must refuse such a value with an exception instead
  // of returning a default.
  const auto stray = static_cast<Ease>(99);
  EXPECT_THROW(Evaluate(stray, 0.5f), std::out_of_range);
  EXPECT_THROW(engine::EaseName(stray), std::out_of_range);
}

}  // namespace
