// The road ring's pieces as tables of cases, and the two scenery behaviours (rain, spinning).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/rain_controller.h"
#include "game/level/road_layout.h"
#include "game/gameplay/rotate_z.h"

using board::LotBounds;
using engine::Vector3;
using road_layout::PieceType;
using road_layout::RoadPiece;

namespace {
// Centres the lot on the origin, so Lot(60, 80) spans x -30..30 and z -40..40. The last two values
// lie just either side of -4, the height of every road piece expected below.
LotBounds Lot(float width, float depth) { return {-width / 2, width / 2, -depth / 2, depth / 2, -3.99f, -4.01f}; }
}  // namespace

TEST(RoadLayout, SideRoadsRunDownFromTheTopEdge) {
  struct Case {
    float depth;
    std::size_t pieces;
  };
  // One piece is laid for every started ten units of depth: 65 needs 6.5 and so gets 7, while a
  // lot with no depth gets an empty list.
  for (Case c : {Case{60, 6}, Case{65, 7}, Case{200, 20}, Case{0, 0}}) {
    const LotBounds lot = Lot(80, c.depth);
    const auto right = road_layout::LeftOrRightRoad(lot, lot.maxX + 15);
    ASSERT_EQ(right.size(), c.pieces) << c.depth;
    // Pieces step down by ten from the top edge. At depth 65 they run from z 32.5 to -27.5, and
    // the last one covers the odd five units.
    for (std::size_t i = 0; i < right.size(); ++i)
      EXPECT_EQ(right[i], (RoadPiece{{lot.maxX + 15, -4, lot.maxZ - 10.0f * i}, {0, 0, 0}, PieceType::Straight}));
  }
}

TEST(RoadLayout, TopAndBottomRoadsRunAlongXTurnedAndFifteenOutside) {
  const LotBounds lot = Lot(60, 80);  // x -30..30, z -40..40
  // The two calls pass different kinds of edge value, yet both lose 15: the top gives 70 and lands
  // at 55, the bottom gives -40 and lands at -55.
  const auto top = road_layout::UpOrDownRoad(lot, lot.maxZ + 30);
  const auto bottom = road_layout::UpOrDownRoad(lot, lot.minZ);
  ASSERT_EQ(top.size(), 6u);
  ASSERT_EQ(bottom.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(top[i], (RoadPiece{{-30 + 10.0f * i, -4, 55}, {0, -90, 0}, PieceType::Straight}));
    EXPECT_EQ(bottom[i], (RoadPiece{{-30 + 10.0f * i, -4, -55}, {0, -90, 0}, PieceType::Straight}));
  }
}

TEST(RoadLayout, ExitRoadHasThirtyPiecesWhateverTheLot) {
  // With depth 40 the top edge is z 20, so the road runs from 60 to 350. Thirty pieces ten apart
  // span 290, which is the gap between the +40 and +330 checked here.
  for (float depth : {40.0f, 200.0f}) {
    const LotBounds lot = Lot(60, depth);
    const auto exit = road_layout::OutRoad(lot, lot.minX - 15, 30);
    ASSERT_EQ(exit.size(), 30u);
    EXPECT_EQ(exit.front().position, (Vector3{-45, -4, lot.maxZ + 40}));
    EXPECT_EQ(exit.back().position, (Vector3{-45, -4, lot.maxZ + 330}));
  }
}

TEST(RoadLayout, CornersInOrderWithTheExitCornerFirst) {
  const LotBounds lot = Lot(60, 80);
  // The vectors are compared element by element, so the order counts as much as the places. The
  // exit corner lies 30 outside the lot in x and z, while the other three sit on the lot's own
  // corners.
  const std::vector<RoadPiece> expected = {
      {{-60, -4, 70}, {0, 0, 0}, PieceType::ExitCorner},
      {{30, -4, 40}, {0, -90, 0}, PieceType::Corner},
      {{30, -4, -40}, {0, 0, 0}, PieceType::Corner},
      {{-30, -4, -40}, {0, 90, 0}, PieceType::Corner},
  };
  EXPECT_EQ(road_layout::RoadCorners(lot, 30), expected);
}

namespace {

// A scripted device clock and fixed draws.
class LowestDraws : public engine::RandomSource {
 public:
  std::uint32_t Next() override { return 0; }
};

// Two clocks run side by side: the world advances half a second a frame, and the wall clock reads
// `now`, which a test can push away from game time.
class SceneryBehaviourTest : public testing::Test {
 protected:
  void SetUp() override {
    // The source captures the fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    engine::WallClock::SetSource([this] { return now; });
    world = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(0.5));
  }
  void TearDown() override {
    // The world goes first, so its objects are destroyed while the clock and random sources they
    // may read are still in place.
    world.reset();
    engine::WallClock::SetSource({});
    engine::Random::SetSource({});
  }
  // The device clock moves with game time, plus `deviceJump` once, at the first frame.
  void Run(double seconds) {
    // A half is exact in binary, so the loop count has no rounding: Run(25) is exactly 50 frames.
    for (double t = 0; t < seconds; t += 0.5) {
      now += std::chrono::milliseconds(500) + deviceJump;
      deviceJump = {};
      world->Frame();
    }
  }

  std::chrono::seconds deviceJump{0};

  engine::WallClock::TimePoint now{std::chrono::seconds(1'000'000)};
  std::unique_ptr<engine::World> world;
};

}  // namespace

TEST_F(SceneryBehaviourTest, RainStartsDryThenAlternatesAtItsFiveSecondChecksWhateverTheDeviceClockDoes) {
  using std::chrono::seconds;
  // A device clock set back an hour (or on a day) just after the start changes nothing.
  for (const seconds jump : {seconds(0), seconds(-3600), seconds(24 * 3600)}) {
    SCOPED_TRACE(jump.count());
    // Each jump gets a fresh world inside the one test. TearDown also clears the random source, so
    // the fixed draws must be set again after SetUp.
    TearDown();
    SetUp();
    engine::Random::SetSource(std::make_shared<LowestDraws>());  // every draw its lowest value
    auto object = world->CreateGameObject("Rain");
    auto rain = object->AddComponent<RainController>();
    rain->rain = world->CreateGameObject("Fall")->AddComponent<engine::ParticleSystem>();
    rain->rainDropRing = world->CreateGameObject("Rings")->AddComponent<engine::ParticleSystem>();
    world->Frame();
    EXPECT_FALSE(rain->IsRaining());
    EXPECT_EQ(rain->RainStartStopTime(), 25);
    EXPECT_EQ(rain->rain->emission.rateOverTime, 0);

    // Set only after the first frame, so the device clock jumps once the component has already
    // started.
    deviceJump = jump;
    Run(25);  // checks at 5 .. 25 s: 25 is not more than 25
    EXPECT_FALSE(rain->IsRaining()) << "never during the first 25 seconds";
    Run(5);  // the check at 30 s
    EXPECT_TRUE(rain->IsRaining());
    EXPECT_EQ(rain->rain->emission.rateOverTime, 100);
    EXPECT_EQ(rain->rainDropRing->emission.rateOverTime, 125);
    EXPECT_EQ(rain->RainStartStopTime(), 110);

    // The count begins again at each switch. Rain began at 30 s, so the check at 140 s sees 110,
    // which is not more than 110, and the one at 145 s sees 115 and stops it.
    Run(110);
    EXPECT_TRUE(rain->IsRaining());
    Run(5);
    EXPECT_FALSE(rain->IsRaining());
    EXPECT_EQ(rain->rain->emission.rateOverTime, 0);
    EXPECT_EQ(rain->rainDropRing->emission.rateOverTime, 0);
  }
}

// A half-second frame turns 50 degrees, a speed of 100 a second. From 40 the first frame reaches
// -10, which reads back as 350, and the second gives 300.
TEST_F(SceneryBehaviourTest, SpinnerTurnsTowardsNegativeZAtItsSpeed) {
  auto object = world->CreateGameObject("Fan");
  object->transform().SetEulerAngles({0, 0, 40});
  object->AddComponent<RotateZ>();
  world->Frame();  // starts, and turns by one frame: 50 degrees
  EXPECT_NEAR(object->transform().eulerAngles().z, 350, 1e-2);
  world->Frame();
  EXPECT_NEAR(object->transform().eulerAngles().z, 300, 1e-2);
}
