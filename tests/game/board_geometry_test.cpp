// The board geometry as tables of cases: exit ring, nearest ring point, obstacle placement,
// walking-path order and grouping, the half turn and the street lamps (the camera fit is in
// board_camera_fit_test.cpp).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "game/level/board_geometry.h"
#include "game/gameplay/street_lamps.h"

using board::LotBounds;
using engine::Vector3;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The lot of a plane scale at the origin, its collider 0.02 thick at height -4.
LotBounds Lot(float sx, float sz) { return {-5 * sx, 5 * sx, -5 * sz, 5 * sz, -3.99f, -4.01f}; }

// A difference of up to 0.001 on each axis passes, which absorbs float rounding; the text in where
// names the case, since the same helper checks many points.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << where;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << where;
}

// Each pair is x and z on the ground; the height is set to 0, so path distances in these tests
// depend on x and z only.
std::vector<Float_Vector> Points(std::initializer_list<std::pair<float, float>> xz) {
  std::vector<Float_Vector> points;
  for (auto [x, z] : xz) points.push_back({x, 0, z});
  return points;
}

}  // namespace

// The count adds up from the runs: sx + 1 points on the top row with its corner, sz + 1 down the
// right side, sx + 1 along the bottom and sz + 40 up the exit road, so 6 x 8 gives 7 + 9 + 7 + 48
// = 71.
TEST(ExitRing, CountsAndLandmarksForEveryLotSize) {
  struct Case {
    float sx, sz;
  };
  for (Case c : {Case{6, 8}, Case{8, 20}, Case{15, 20}, Case{1, 1}, Case{6.9f, 8.2f}}) {
    const LotBounds lot = Lot(c.sx, c.sz);
    const auto ring = board::ExitRing(lot, c.sx, c.sz);
    // Point counts use the whole part of each scale while the edges keep the fraction: 6.9 x 8.2
    // gives 71 points like 6 x 8, but its right edge lies at 34.5 and the corners are measured
    // from there.
    const int sx = static_cast<int>(c.sx), sz = static_cast<int>(c.sz);
    const std::string where = "lot " + std::to_string(c.sx) + " x " + std::to_string(c.sz);
    // A fatal check, because the indices below are worked out from this count and would read past
    // the end of a shorter ring.
    ASSERT_EQ(ring.size(), static_cast<std::size_t>(2 * sx + 2 * sz + 43)) << where;
    ExpectNear(ring.front(), {lot.minX + 5, lot.top, lot.maxZ + 15}, where + " first");
    ExpectNear(ring[sx], {lot.maxX + 15, lot.top, lot.maxZ + 15}, where + " top-right corner");
    ExpectNear(ring[sx + 1], {lot.maxX + 15, lot.top, lot.maxZ + 5}, where + " right column starts");
    ExpectNear(ring[sx + sz + 1], {lot.maxX + 15, lot.top, lot.minZ - 15}, where + " bottom-right corner");
    ExpectNear(ring[sx + sz + 2], {lot.maxX - 5, lot.bottom, lot.minZ - 15}, where + " bottom row starts");
    ExpectNear(ring[2 * sx + sz + 2], {lot.minX - 15, lot.bottom, lot.minZ - 15}, where + " bottom-left corner");
    // The exit road's sz + 40 points start 5 inside the bottom edge and lie 10 apart, so the last
    // is sz + 39 steps on. For sz = 8 that is -35 + 470 = 435.
    ExpectNear(ring.back(), {lot.minX - 15, lot.bottom, lot.minZ + 5 + 10 * static_cast<float>(sz + 39)},
               where + " end of the exit road");
  }
}

TEST(ExitRing, SixByEightMatchesTheWorkedExample) {
  const LotBounds lot = Lot(6, 8);
  const auto ring = board::ExitRing(lot, 6, 8);
  ASSERT_EQ(ring.size(), 71u);
  ExpectNear(ring.back(), {lot.minX - 15, lot.bottom, lot.maxZ + 395}, "last");
  // Spacing at the corners: 20, 10, 30, 20, 20, 20; 10 within every run.
  const auto gap = [&](int i) { return Vector3::Distance(ring[i], ring[i + 1]); };
  // With the lot at x -30..30 and z -40..40, the top row ends at x 25 and the corner is at 45,
  // hence 20; the right column ends at z -25 and its corner is at -55, hence 30.
  EXPECT_NEAR(gap(5), 20, 1e-3);
  EXPECT_NEAR(gap(6), 10, 1e-3);
  EXPECT_NEAR(gap(14), 30, 1e-3);
  EXPECT_NEAR(gap(15), 20, 0.05);  // top to bottom height differs by 0.02
  EXPECT_NEAR(gap(21), 20, 1e-3);
  EXPECT_NEAR(gap(22), 20, 1e-3);
  for (int i : {0, 7, 16, 23, 60}) EXPECT_NEAR(gap(i), 10, 1e-3) << i;
}

TEST(NearestRingPoint, Cases) {
  const std::vector<Vector3> ring{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {10, 0, 0}};
  struct Case {
    Vector3 position;
    int expected;
    const char* why;
  };
  // The tie rule alone would give index 3 for a point at (10, 0, 0), as the ring holds it twice; 1
  // is expected, the first place of that value. With nothing within 1000 the answer is index 0,
  // not an error value.
  for (const Case& c : {Case{{1, 0, 0}, 0, "nearest"}, Case{{5, 0, 0}, 1, "halfway: the later one"},
                        Case{{10, 0, 0}, 1, "a repeated point gives its first index"},
                        Case{{2000, 0, 0}, 0, "none within 1000"}, Case{{1019, 0, 0}, 2, "999 away counts"},
                        Case{{1020, 0, 0}, 2, "1000 away counts"}})
    EXPECT_EQ(board::NearestRingIndex(ring, c.position), c.expected) << c.why;
  // Distances are compared as roots: squares 1.5 and one step above it have the same root, so
  // the later point wins although its square is larger.
  const float justOverOne = std::nextafter(1.0f, 2.0f);
  const std::vector<Vector3> close{{1, 0.5f, 0.5f}, {justOverOne, 0.5f, 0.5f}, {3, 0, 0}};
  // These two checks keep the case meaningful: if the squares were equal or the roots differed on
  // some platform, the expectations below would no longer test the tie.
  ASSERT_NE(close[0].SqrMagnitude(), close[1].SqrMagnitude());
  ASSERT_EQ(close[0].Magnitude(), close[1].Magnitude());
  EXPECT_EQ(board::NearestRingIndex(close, Vector3::Zero()), 1);
  // Swapping the points shows that position in the list decides the tie, not the size of the
  // square: index 1 wins both ways round.
  EXPECT_EQ(board::NearestRingIndex({close[1], close[0]}, Vector3::Zero()), 1);
}

TEST(ObstaclePlacement, WallsAtTheEdgesInnerObstaclesElsewhere) {
  const LotBounds lot = Lot(6, 8);  // x -30..30, z -40..40
  struct Case {
    Float_Vector cell;
    bool wall;
    Vector3 rotation;
    const char* why;
  };
  // The distance to the nearest edge decides: at x -19 it is 11, a wall, and at x -18 it is 12, an
  // inner obstacle. Near a corner both edges are close, and the top or bottom edge's quarter turn
  // takes precedence.
  for (const Case& c : {
           Case{{-19, 0, 0}, true, {0, 0, 0}, "11 from the left edge"},
           Case{{-18, 0, 0}, false, {0, 0, 0}, "12 from every edge"},
           Case{{0, 0, 37}, true, {0, 90, 0}, "3 from the top edge"},
           Case{{0, 0, -29}, true, {0, 90, 0}, "11 from the bottom edge"},
           Case{{25, 0, 35}, true, {0, 90, 0}, "a corner turns like the top edge"},
           Case{{25, 0, 0}, true, {0, 0, 0}, "right edge"},
       }) {
    const board::ObstaclePlacement placement = board::PlaceObstacle(lot, c.cell);
    EXPECT_EQ(placement.wall, c.wall) << c.why;
    EXPECT_EQ(placement.rotation, c.rotation) << c.why;
    // The height is halfway between the lot's top at -3.99 and its bottom at -4.01; the cell's own
    // height of 0 is not used.
    EXPECT_EQ(placement.position, (Vector3{c.cell.x, -4, c.cell.z})) << c.why;
  }
}

TEST(WalkingPathOrder, Cases) {
  struct Case {
    std::vector<Float_Vector> given, expected;
    const char* why;
  };
  const std::vector<Case> cases = {
      {Points({{0, 0}, {20, 0}}), Points({{20, 0}, {0, 0}}), "20 apart: restarts, the 20th try from the other end"},
      {Points({{0, 0}, {15, 0}}), Points({{0, 0}, {15, 0}}), "15 apart keeps its order"},
      {Points({{0, 0}, {10, 0}, {20, 0}}), Points({{0, 0}, {10, 0}, {20, 0}}), "already in order"},
      {Points({{20, 0}, {0, 0}, {10, 0}}), Points({{20, 0}, {10, 0}, {0, 0}}), "nearest neighbour chain"},
      {Points({{10, 0}, {0, 0}, {20, 0}}), Points({{20, 0}, {10, 0}, {0, 0}}), "from the middle: restarts at the other end"},
      {Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), "a square walk"},
      {Points({{0, 0}, {0, 0}}), Points({{0, 0}, {0, 0}}), "a repeated point appends the first again"},
      {Points({{0, 0}}), Points({{0, 0}}), "one point"},
      {{}, {}, "no point"},
  };
  // For the start in the middle, (10, 0) goes to (0, 0) first, then finds (20, 0) too far away at
  // 20; the reversed list starts at (20, 0) and runs through without a gap.
  for (const Case& c : cases) EXPECT_THAT(board::OrderSinglePath(c.given), ElementsAreArray(c.expected)) << c.why;
}

// The walking order as a plain chain search: for each step, every point and, for each
// point, a search of the chain so far. The order the game's walkers have always had.
std::vector<Float_Vector> ChainSearchOrder(std::vector<Float_Vector> p) {
  const auto same = [](const Float_Vector& a, const Float_Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  const auto distance = [](const Float_Vector& a, const Float_Vector& b) {
    return Vector3::Distance({a.x, a.y, a.z}, {b.x, b.y, b.z});
  };
  if (p.empty()) return {};
  // The chain starts at the list's first point, so reversing the list is what moves the start to
  // the other end.
  std::vector<Float_Vector> chain{p[0]};
  // A pass either appends one point or restarts with a higher attempt number, and restarts are
  // limited, so the loop ends with as many points as it was given.
  for (int attempt = 1; chain.size() < p.size();) {
    // This default is appended when no candidate is left, as with repeated points: each repeat is
    // skipped below, and the first point fills its slot, which keeps the length equal to the
    // input's.
    Float_Vector best = p[0];
    float best_distance = 1000;
    for (const Float_Vector& q : p) {
      const Vector3 d{q.x - chain.back().x, q.y - chain.back().y, q.z - chain.back().z};
      // Skips the chain's end itself and anything within about 0.00001 of it, since the limit
      // applies to the squared distance.
      if (d.SqrMagnitude() < 1e-10f) continue;
      if (std::any_of(chain.begin(), chain.end(), [&](const Float_Vector& r) { return same(r, q); })) continue;
      // The strict comparison lets the earlier point win a tie, so reversing the list can change
      // the route as well as the start.
      if (distance(chain.back(), q) < best_distance) {
        best = q;
        best_distance = distance(chain.back(), q);
      }
    }
    // A gap of exactly 15 is accepted. When no candidate was found the distance is still 1000,
    // which also restarts. After 19 reversals, an odd number, the 20th attempt starts from the
    // original last point and accepts whatever gap it meets.
    if (attempt <= 19 && best_distance > 15) {
      std::reverse(p.begin(), p.end());
      ++attempt;
      chain.assign(1, p[0]);
      continue;
    }
    chain.push_back(best);
  }
  return chain;
}

TEST(WalkingPathOrder, ScrambledPathsKeepTheChainSearchOrder) {
  // Points on a small grid 10 apart, with repeats, gaps that force restarts and a few
  // off-grid ones: the walking order is the chain search's, point for point.
  std::mt19937 random(17);
  // The generator has the fixed seed 17, so a round number reported by a failure can be reached
  // again by running the test with the same standard library.
  for (int round = 0; round < 300; ++round) {
    std::uniform_int_distribution<int> count(1, 40), cell(0, 6), spacing(0, 3);
    std::vector<Float_Vector> points;
    const int n = count(random);
    // About one round in four uses a step of 20; every neighbour is then beyond the limit of 15 or
    // nearly always so, which drives the restarts.
    const float step = spacing(random) == 0 ? 20.0f : 10.0f;
    for (int i = 0; i < n; ++i) {
      Float_Vector p{step * static_cast<float>(cell(random)), 0, step * static_cast<float>(cell(random))};
      // A shifted point can still be a diagonal neighbour on the 10 grid: 10.5 by 10 is 14.5 away,
      // just within 15.
      if (cell(random) == 0) p.x += 0.5f;
      points.push_back(p);
    }
    const auto ordered = board::OrderSinglePath(points);
    const auto expected = ChainSearchOrder(points);
    ASSERT_EQ(ordered.size(), expected.size()) << "round " << round;
    for (std::size_t i = 0; i < ordered.size(); ++i)
      ASSERT_TRUE(ordered[i].x == expected[i].x && ordered[i].z == expected[i].z) << "round " << round << ", point " << i;
  }
}

TEST(WalkingPathOrder, ComparisonsGrowWithTheSquareOfThePoints) {
  // A long zigzag walk handed over from its middle, so that the chain runs into a dead end
  // and restarts from either end again and again: point comparisons stay within a fixed
  // multiple of n * n (searching the chain for every point looked at grows with n * n * n).
  for (int n : {64, 256, 1024}) {
    std::vector<Float_Vector> walk;
    for (int i = 0; i < n; ++i) {
      // Odd rows run backwards so that the walk never jumps: point 31 is at column 31 of row 0 and
      // point 32 at column 31 of row 1, 10 apart.
      const int row = i / 32, column = row % 2 == 0 ? i % 32 : 31 - i % 32;
      walk.push_back({10.0f * static_cast<float>(column), 0, 10.0f * static_cast<float>(row)});
    }
    // Both ends of the rotated list now lie in the middle of the walk, so reversing it gives no
    // start from which the chain can simply follow the walk.
    std::rotate(walk.begin(), walk.begin() + n / 2, walk.end());
    std::uint64_t comparisons = 0;
    const auto ordered = board::OrderSinglePath(walk, &comparisons);
    ASSERT_EQ(ordered.size(), walk.size());
    const auto square = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
    // Twenty attempts of n steps over n points make at most 20 * n * n looks, so 45 leaves a
    // little over two comparisons for each. At 1024 points a cubic search would far exceed that.
    EXPECT_LE(comparisons, 45 * square) << n << " points";
  }
}

TEST(WalkingPathGroups, Cases) {
  const std::vector<Float_Vector> seven = Points({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
  struct Case {
    std::optional<std::vector<int>> counts;
    std::vector<std::size_t> sizes;
    bool problem;
    const char* why;
  };
  // Points are dealt out in order, and a group counts only once it is full. Counts of 3, 3 and 5
  // leave one point for the last group, which is dropped and reported; a count of 0 also stops the
  // groups after it.
  for (const Case& c : {
           Case{std::vector<int>{3, 3, 5}, {3, 3}, true, "the 7th point forms no path"},
           Case{std::vector<int>{3, 4}, {3, 4}, false, "every point used"},
           Case{std::vector<int>{3}, {3}, true, "a group without its count"},
           Case{std::nullopt, {}, true, "no counts at all"},
           Case{std::vector<int>{2, 0, 2}, {2}, true, "a count of 0 is never reached"},
       }) {
    std::string problem;
    const auto groups = board::GroupPaths(seven, c.counts, &problem);
    std::vector<std::size_t> sizes;
    for (const auto& group : groups) sizes.push_back(group.size());
    EXPECT_EQ(sizes, c.sizes) << c.why;
    EXPECT_EQ(!problem.empty(), c.problem) << c.why << ": " << problem;
  }
  // The second group starts at the fourth point, straight after the three of the first. The call
  // also shows that the problem text may be left out.
  EXPECT_THAT(board::GroupPaths(seven, std::vector<int>{3, 4})[1], ElementsAreArray(Points({{3, 0}, {4, 0}, {5, 0}, {6, 0}})));
  // Without points, missing counts still give an empty result.
  EXPECT_TRUE(board::GroupPaths({}, std::nullopt).empty());
}

TEST(HalfTurn, MirrorsThroughTheLotCentre) {
  const LotBounds lot{-30, 50, -40, 20, 0, 0};  // centre (10, -10)
  // Each ground coordinate becomes the sum of the two edges minus itself, and the height is kept.
  // For (0, -4, 5) x is -30 + 50 - 0 = 20 and z is -40 + 20 - 5 = -25.
  EXPECT_EQ(board::ReversePosition(lot, {10, -4, -10}), (Vector3{10, -4, -10}));
  EXPECT_EQ(board::ReversePosition(lot, {-30, 7, -40}), (Vector3{50, 7, 20}));
  EXPECT_EQ(board::ReversePosition(lot, {0, -4, 5}), (Vector3{20, -4, -25}));
}

TEST(StreetLamps, LampsBetweenCornersNeverMoreThan150Apart) {
  struct Case {
    float length;
    std::vector<float> offsets;  // from the start corner
  };
  // These lengths are split into the fewest equal parts of at most 150, with a lamp at each inner
  // joint: 151 needs two parts of 75.5, while 150 needs no lamp between its corners.
  for (const Case& c : {Case{150, {}}, Case{151, {75.5f}}, Case{300, {150}}, Case{450, {150, 300}}, Case{10, {}}}) {
    // Along z the edge starts at the greater z; along x at the greater x.
    const auto alongZ = street_lamps::GiveBetweenPosition({0, 1, 0}, {0, 1, c.length});
    // This call passes the greater end first and the one along z passes it second, yet both
    // results are expected to run from the greater end.
    const auto alongX = street_lamps::GiveBetweenPosition({c.length, 1, 0}, {0, 1, 0});
    ASSERT_EQ(alongZ.size(), c.offsets.size()) << c.length;
    ASSERT_EQ(alongX.size(), c.offsets.size()) << c.length;
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      ExpectNear(alongZ[i], {0, 1, c.length - c.offsets[i]}, "along z " + std::to_string(c.length));
      ExpectNear(alongX[i], {c.length - c.offsets[i], 1, 0}, "along x " + std::to_string(c.length));
    }
  }
}

TEST(StreetLamps, CornersFirstThenLeftTopRightBottomEdges) {
  // A block 320 wide and 170 deep: inset edges 300 (one lamp) and 150 (none).
  const LotBounds block{-160, 160, -85, 85, 0, 0};
  // Corners are inset by 10, from 160 to 150 and from 85 to 75. The left and right edges add no
  // lamp, so the top edge's follows the four corners directly and the bottom edge's comes last.
  const auto lamps = street_lamps::LampPositions(block, -4.3f);
  ASSERT_EQ(lamps.size(), 6u);
  ExpectNear(lamps[0], {-150, -4.3f, 75}, "top-left");
  ExpectNear(lamps[1], {150, -4.3f, 75}, "top-right");
  ExpectNear(lamps[2], {-150, -4.3f, -75}, "bottom-left");
  ExpectNear(lamps[3], {150, -4.3f, -75}, "bottom-right");
  ExpectNear(lamps[4], {0, -4.3f, 75}, "top edge");
  ExpectNear(lamps[5], {0, -4.3f, -75}, "bottom edge");
}
