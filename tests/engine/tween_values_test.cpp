// Blends between two fixed values, taken apart once, give exactly the values of a blend
// worked out afresh at every point.
#include <gtest/gtest.h>

#include "engine/tween/tween_values.h"

namespace {

using engine::Quaternion;
namespace tv = engine::tween_values;

// Builds a tv::Between once for each pair of end values and checks its At(t) against tv::Blend
// called with the same ends and the same t. Quaternions go through seven values of t per pair, two
// of them outside 0 to 1, followed by a single point each for a vector and an int.
TEST(TweenValues, BetweenGivesTheBlendsValuesBitForBit) {
  const Quaternion turned = Quaternion::Euler(10, 200, -35);
  const struct {
    const char* what;
    Quaternion from, to;
  } pairs[] = {
      {"far apart", Quaternion::Euler(0, 0, 0), Quaternion::Euler(80, -20, 190)},
      {"on opposite hemispheres", Quaternion::Euler(0, 10, 0), Quaternion(-Quaternion::Euler(0, 170, 0).q)},
      {"half a turn", Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 180, 0)},
      {"the same", turned, turned},
      {"a hair apart", turned, Quaternion::Euler(10, 200.0001f, -35)},
      {"the same, other sign", turned, Quaternion(-turned.q)},
  };
  const float ts[] = {-0.25f, 0, 0.1f, 0.5f, 0.77f, 1, 1.1f};  // eases leave [0, 1]
  for (const auto& pair : pairs) {
    const tv::Between<Quaternion> between(pair.from, pair.to);
    for (const float t : ts) {
      const Quaternion expected = tv::Blend(pair.from, pair.to, t), got = between.At(t);
      // No tolerance is allowed, so any shortcut in Between that rounds differently from Blend
      // fails here.
      EXPECT_EQ(got.q.w, expected.q.w) << pair.what << " at " << t;
      EXPECT_EQ(got.q.x, expected.q.x) << pair.what << " at " << t;
      EXPECT_EQ(got.q.y, expected.q.y) << pair.what << " at " << t;
      EXPECT_EQ(got.q.z, expected.q.z) << pair.what << " at " << t;
    }
  }
  const tv::Between<engine::Vector3> line({1, 2, 3}, {-3, 0, 9});
  EXPECT_EQ(line.At(0.3f), tv::Blend(engine::Vector3{1, 2, 3}, engine::Vector3{-3, 0, 9}, 0.3f));
  // The value itself is checked here, not its match with Blend: halfway from 0 to 120 is 60.
  EXPECT_EQ(tv::Between<int>(0, 120).At(0.5f), 60);
}

}  // namespace
