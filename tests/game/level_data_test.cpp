/*
 * Follows a level record from JSON text to the numbers that play uses. ParseLevelData turns text
 * into a LevelData, LevelRecordProblem judges whether it can be built, and LoadLevelData runs both
 * for a resource path and logs a refusal. Later groups test how a level or boss number picks a
 * record and a turn, how reward and targets are worked out, and how GetCar maps a footprint to a
 * class, mesh and material. The random source, log and saved theme number are static state, so
 * tests set them before the calls that depend on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/resource_folder.h"
#include "engine/content/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "game/gameplay/get_car.h"
#include "game/level/level_check.h"
#include "game/level/level_data.h"
#include "game/level/level_selection.h"
#include "game/state/theme_saved_data_manager.h"
#include "tests/game/state_test_fixture.h"

namespace {
using ::testing::HasSubstr;
using ::testing::Not;

// --- The record and its JSON mapping

TEST(LevelRecord, MapsEveryMemberInDeclarationOrder) {
  // The wall and the MovingObstaclePaths points leave out y, which must read as 0.
  const char* text =
      R"({"Name":"Level7","PlaneScale":{"x":6,"y":1,"z":8},)"
      R"("CarData":[{"Position":{"x":-15,"y":-4,"z":10},"Scale":{"x":3,"y":1,"z":2}}],)"
      R"("CarId":[4,5],"WallData":[{"x":-25,"z":35}],)"
      R"("MovingObstaclePath":[{"x":1,"y":2,"z":3}],"MovingObstaclePaths":[{"x":0,"z":0},{"x":10,"z":0}],)"
      R"("MovingObstaclePathsCount":[2],"ChallengeTimeMultiplier":12})";
  const std::optional<LevelData> data = ParseLevelData(text);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Name, "Level7");
  EXPECT_EQ(data->PlaneScale, (Float_Vector{6, 1, 8}));
  ASSERT_EQ(data->CarData.size(), 1u);
  EXPECT_EQ(data->CarData[0].Position, (Float_Vector{-15, -4, 10}));
  EXPECT_EQ(data->CarData[0].Scale, (Float_Vector{3, 1, 2}));
  EXPECT_EQ(data->CarId, (std::vector<int>{4, 5}));
  EXPECT_EQ(data->WallData, (std::vector<Float_Vector>{{-25, 0, 35}}));
  EXPECT_EQ(data->MovingObstaclePath, (std::vector<Float_Vector>{{1, 2, 3}}));
  EXPECT_EQ(data->MovingObstaclePaths.size(), 2u);
  EXPECT_EQ(data->MovingObstaclePathsCount, (std::vector<int>{2}));
  EXPECT_EQ(data->ChallengeTimeMultiplier, 12);

  // Written back in the same order, and read back the same.
  const std::string written = LevelDataToText(*data);
  // A missing first name fails here, because find then gives npos, the largest value. A missing
  // second name would pass and is left to the round trip below.
  EXPECT_LT(written.find("\"Name\""), written.find("\"PlaneScale\""));
  EXPECT_LT(written.find("\"MovingObstaclePathsCount\""), written.find("\"ChallengeTimeMultiplier\""));
  EXPECT_EQ(ParseLevelData(written), data);
}

// Two kinds of absence are kept apart: lists such as CarData come back empty, while PlaneScale,
// CarId and MovingObstaclePathsCount come back unset, so readers must test those for a value
// first.
TEST(LevelRecord, OmittedMembers) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"{}", "nothing given"},
      {R"({"PlaneScale":null,"CarData":null,"CarId":null,"MovingObstaclePathsCount":null,"ChallengeTimeMultiplier":null})",
       "null counts as omitted"},
      {R"({"Unknown":[1,2],"Name2":"x"})", "members it does not declare are ignored"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<LevelData> data = ParseLevelData(c.text);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->CarData.empty());
    EXPECT_TRUE(data->WallData.empty());
    EXPECT_TRUE(data->MovingObstaclePath.empty());
    EXPECT_TRUE(data->MovingObstaclePaths.empty());
    EXPECT_FALSE(data->PlaneScale);
    EXPECT_FALSE(data->CarId);
    EXPECT_FALSE(data->MovingObstaclePathsCount);
    EXPECT_EQ(data->ChallengeTimeMultiplier, 0);
  }
  // Absent members stay out of the written text.
  const std::string written = LevelDataToText(LevelData{});
  EXPECT_THAT(written, Not(HasSubstr("PlaneScale")));
  EXPECT_THAT(written, Not(HasSubstr("CarId")));
  EXPECT_THAT(written, Not(HasSubstr("MovingObstaclePathsCount")));
  // Empty is not the same as absent: a list without items is still written, as [].
  EXPECT_THAT(written, HasSubstr("\"CarData\":[]"));
}

// Case is ignored for the record's own members and inside vectors and cars alike. Components left
// out become 0, so X 9 and Z 11 give (9, 0, 11).
TEST(LevelRecord, MemberNamesMatchWithoutRegardToCase) {
  const std::optional<LevelData> data = ParseLevelData(
      R"({"planescale":{"X":9,"Z":11},"CARDATA":[{"position":{"x":5},"SCALE":{"z":4}}],"carid":[0],)"
      R"("challengetimemultiplier":3})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->PlaneScale, (Float_Vector{9, 0, 11}));
  ASSERT_EQ(data->CarData.size(), 1u);
  EXPECT_EQ(data->CarData[0].Position, (Float_Vector{5, 0, 0}));
  EXPECT_EQ(data->CarData[0].Scale, (Float_Vector{0, 0, 4}));
  EXPECT_EQ(data->CarId, (std::vector<int>{0}));
  EXPECT_EQ(data->ChallengeTimeMultiplier, 3);
}

// A value of the wrong JSON type refuses the whole record instead of falling back to a default. A
// nested fault is reported with its outer member: a Position given as an array shows up under
// CarData. A fraction such as 2.5 is not cut down to an int.
TEST(LevelRecord, TextThatDoesNotMapIsRefusedWithAReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[1,2]", "object"},
      {R"({"CarId":"0,1"})", "CarId"},
      {R"({"ChallengeTimeMultiplier":2.5})", "ChallengeTimeMultiplier"},
      {R"({"PlaneScale":{"x":"wide"}})", "PlaneScale"},
      {R"({"CarData":[{"Position":[1,2]}]})", "CarData"},
      {"{\"Name\":", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseLevelData(c.text, &error));
    EXPECT_THAT(error, HasSubstr(c.reason));
    // Needed for the cut-off text in the last case: its expected reason is empty, and HasSubstr of
    // an empty string matches anything.
    EXPECT_FALSE(error.empty());
  }
}

// --- The check after reading

TEST(LevelRecordCheck, RefusesNumbersLotsCountsAndPlacesTheBuilderCannotUse) {
  // Ordered comparisons with NaN are false, so a range test written as x > limit would let it
  // through. The NaN cases therefore expect a separate finite check to answer.
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  // A 6 by 8 lot: x within 30, z within 40 of the centre.
  const auto base = [] {
    // This record passes as it stands. A cell is 10 units wide, so the 3 by 2 car at (15, 15)
    // covers x 0 to 30 and z 5 to 25 and already touches one side of the lot.
    LevelData data;
    data.PlaneScale = Float_Vector{6, 1, 8};
    data.CarData = {{{15, 0, 15}, {3, 1, 2}}};
    data.CarId = std::vector<int>{0};
    data.WallData = {{-25, 0, 35}};
    data.MovingObstaclePaths = {{0, 0, 0}, {10, 0, 0}};
    data.MovingObstaclePathsCount = std::vector<int>{2};
    return data;
  };
  const auto many = [](std::size_t n, Float_Vector p) { return std::vector<Float_Vector>(n, p); };
  struct Case {
    const char* name;
    std::function<void(LevelData&)> change;
    const char* problem;  // empty: the record passes
  };
  // Limits are tested from both sides, for example 4096 walls against 4097. The two path lists
  // share one limit: 24 + 1000 = 1024 points pass, while 1023 added to the 2 in the base record
  // make 1025 and fail. Item numbers in the messages start at 0, so an appended second wall is
  // item 1.
  const std::vector<Case> cases = {
      {"as made", [](LevelData&) {}, ""},
      {"no lot: nothing to stand inside", [](LevelData& d) { d.PlaneScale.reset(); }, ""},
      {"the smallest and largest lot sides",
       [](LevelData& d) {
         // One cell of depth allows z within 5, so the base wall at z 35 has to go. The 2 by 1 car
         // at the centre covers z -5 to 5 and just fits.
         d.PlaneScale = Float_Vector{64, 1, 1};
         d.CarData = {{{0, 0, 0}, {2, 1, 1}}};
         d.WallData.clear();
         d.MovingObstaclePaths.clear();
       },
       ""},
      {"a car touching the edge", [](LevelData& d) { d.CarData = {{{15, 0, 30}, {3, 1, 2}}}; }, ""},
      {"the most cars, walls and path points",
       [&](LevelData& d) {
         d.CarData.assign(512, d.CarData[0]);
         d.CarId = std::vector<int>(512, 0);
         d.WallData = many(4096, {0, 0, 0});
         d.MovingObstaclePath = many(24, {0, 0, 0});
         d.MovingObstaclePaths = many(1000, {0, 0, 0});
         d.MovingObstaclePathsCount = std::vector<int>(1000, 1);
       },
       ""},
      {"lot too narrow", [](LevelData& d) { d.PlaneScale->x = 0.5f; }, "PlaneScale: a lot of 0.5 by 8 cells"},
      {"lot too deep", [](LevelData& d) { d.PlaneScale->z = 65; }, "each side must be 1 to 64"},
      {"lot of NaN cells", [](LevelData& d) { d.PlaneScale->x = nan; }, "PlaneScale: a number that is not finite"},
      {"lot height infinite", [](LevelData& d) { d.PlaneScale->y = inf; }, "PlaneScale: a number that is not finite"},
      {"513 cars", [](LevelData& d) { d.CarData.assign(513, d.CarData[0]); }, "CarData: 513 entries, more than 512"},
      {"513 car numbers", [](LevelData& d) { d.CarId = std::vector<int>(513, 0); }, "CarId: 513 entries"},
      {"4,097 walls", [&](LevelData& d) { d.WallData = many(4097, {0, 0, 0}); }, "WallData: 4097 entries"},
      {"1,025 path points in the two lists",
       [&](LevelData& d) { d.MovingObstaclePath = many(1023, {0, 0, 0}); },
       "MovingObstaclePath and MovingObstaclePaths: 1025 entries, more than 1024"},
      {"1,025 path counts", [](LevelData& d) { d.MovingObstaclePathsCount = std::vector<int>(1025, 1); },
       "MovingObstaclePathsCount: 1025 entries"},
      {"a car at NaN", [](LevelData& d) { d.CarData[0].Position.x = nan; },
       "CarData item 0: a number that is not finite"},
      {"a car of infinite size", [](LevelData& d) { d.CarData[0].Scale.z = inf; }, "CarData item 0: a number"},
      {"a car of no size", [](LevelData& d) { d.CarData[0].Scale.x = 0; }, "CarData item 0: footprint 0 by 2 cells"},
      {"a car of negative size", [](LevelData& d) { d.CarData[0].Scale.z = -3; }, "smaller than one cell"},
      {"a car over the edge", [](LevelData& d) { d.CarData[0].Position.x = 25; },
       "CarData item 0: footprint 3 by 2 cells at (25, 15) leaves the lot"},
      {"a car far away", [](LevelData& d) { d.CarData.push_back({{0, 0, -3e38f}, {3, 1, 2}}); }, "CarData item 1"},
      {"a wall outside", [](LevelData& d) { d.WallData.push_back({35, 0, 0}); },
       "WallData item 1: (35, 0) lies outside the lot"},
      {"a wall at NaN", [](LevelData& d) { d.WallData[0].z = nan; }, "WallData item 0: a number that is not finite"},
      {"a walking point outside", [](LevelData& d) { d.MovingObstaclePath = {{0, 0, 0}, {0, 0, -41}}; },
       "MovingObstaclePath item 1: (0, -41) lies outside the lot"},
      {"a walking point of several paths outside", [](LevelData& d) { d.MovingObstaclePaths[1].x = 1e30f; },
       "MovingObstaclePaths item 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData data = base();
    c.change(data);
    const std::string problem = LevelRecordProblem(data);
    // A passing case needs an exact match, because HasSubstr of an empty string would also accept
    // a reported problem.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_THAT(problem, HasSubstr(c.problem));
    }
  }
}

// Loading has to run the check as well as the parser: this text maps without error, but a wall at
// z 900 is beyond the 40 that 8 cells allow. The log line joins the path with the text from
// LevelRecordProblem.
TEST(LevelRecordCheck, ARecordThatFailsIsRefusedWhenLoadedWithItsProblemLogged) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::ResourceFolder folder;
  folder.Register("Data/LevelData/Level5",
                  std::make_shared<engine::TextAsset>(
                      "Level5", R"({"PlaneScale":{"x":6,"y":1,"z":8},"WallData":[{"x":0,"z":900}]})"));
  EXPECT_FALSE(LoadLevelData(folder, "Data/LevelData/Level5"));
  EXPECT_TRUE(engine::Log::ContainsSubstring(
      "[LevelGenerator] Level record Data/LevelData/Level5 is refused: "
      "WallData item 0: (0, 900) lies outside the lot"));
}

// --- Record choice

TEST(RecordChoice, LevelsWrapInto250To574AndTurnEveryOtherPass) {
  // Below 575 a level is its own index. From there on the values fit 250 + (level % 575) % 325,
  // reversed when level / 575 is odd. For 1149: 1149 % 575 = 574, 574 % 325 = 249, so the index is
  // 499, and 1149 / 575 = 1 gives Reverse. A negative level takes record 0 unturned.
  const struct {
    int level;
    int index;
    RotateType turn;
  } cases[] = {
      {0, 0, RotateType::Default},      {574, 574, RotateType::Default}, {575, 250, RotateType::Reverse},
      {899, 574, RotateType::Reverse},  {900, 250, RotateType::Reverse}, {1149, 499, RotateType::Reverse},
      {1150, 250, RotateType::Default}, {1725, 250, RotateType::Reverse}, {-3, 0, RotateType::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(ChooseLevelRecord(c.level, 575), (RecordChoice{c.index, c.turn}));
    EXPECT_EQ(ChooseRecord(CurrentChallengeType::Level, c.level, 575), (RecordChoice{c.index, c.turn}));
  }
}

// With 250 records or fewer there is no index from 250 up to wrap into, so the plain remainder is
// used: 260 % 250 = 10, and the quotient 1 gives Reverse. A total of 0 yields a default choice,
// with no division by zero.
TEST(RecordChoice, LevelTotalsWithoutAWrapRangeStayInRange) {
  EXPECT_EQ(ChooseLevelRecord(260, 250), (RecordChoice{10, RotateType::Reverse}));
  EXPECT_EQ(ChooseLevelRecord(7, 5), (RecordChoice{2, RotateType::Reverse}));
  EXPECT_EQ(ChooseLevelRecord(7, 0), RecordChoice{});
}

// Unlike levels, bosses start again from record 0. For example, 1591 = 3 * 530 + 1 gives record 1,
// and the odd quotient 3 gives Reverse.
TEST(RecordChoice, BossChallengesTakeTheNumberModuloTheirTotal) {
  const struct {
    int boss;
    int index;
    RotateType turn;
  } cases[] = {
      {0, 0, RotateType::Default},    {2, 2, RotateType::Default},     {529, 529, RotateType::Default},
      {530, 0, RotateType::Reverse},  {537, 7, RotateType::Reverse},   {1060, 0, RotateType::Default},
      {1591, 1, RotateType::Reverse}, {-1, 0, RotateType::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boss);
    EXPECT_EQ(ChooseBossChallengeRecord(c.boss, 530), (RecordChoice{c.index, c.turn}));
    EXPECT_EQ(ChooseRecord(CurrentChallengeType::BossChallenge, c.boss, 530), (RecordChoice{c.index, c.turn}));
  }
  EXPECT_EQ(ChooseBossChallengeRecord(5, 0), RecordChoice{});
}

TEST(RecordChoice, PathsByChallengeType) {
  EXPECT_EQ(DataPath(CurrentChallengeType::Level), "Data/LevelData/Level");
  EXPECT_EQ(DataPath(CurrentChallengeType::BossChallenge), "Data/BossChallengeData/BossChallenge");
  EXPECT_EQ(RecordPath(CurrentChallengeType::Level, 250), "Data/LevelData/Level250");
  EXPECT_EQ(RecordPath(CurrentChallengeType::BossChallenge, 7), "Data/BossChallengeData/BossChallenge7");
  // A value outside the two kinds must throw; treating it as one of them would load a record of
  // the wrong kind.
  const auto unknown = static_cast<CurrentChallengeType>(2);
  EXPECT_THROW(DataPath(unknown), std::out_of_range);
  EXPECT_THROW(ChooseRecord(unknown, 1, 575), std::out_of_range);
}

// Both failures return no value, so the log message is what tells a missing record from one that
// does not map. Level3 holds just CarId, which shows that a record without a lot still loads.
TEST(RecordChoice, LoadsTheRecordAtAPathAndLogsWhatIsMissing) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::ResourceFolder folder;
  folder.Register("Data/LevelData/Level3", std::make_shared<engine::TextAsset>("Level3", R"({"CarId":[1,2,3]})"));
  folder.Register("Data/LevelData/Level4", std::make_shared<engine::TextAsset>("Level4", R"({"CarId":"x"})"));
  const std::optional<LevelData> found = LoadLevelData(folder, "Data/LevelData/Level3");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->CarId, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(LoadLevelData(folder, "Data/LevelData/Level9"));
  EXPECT_TRUE(engine::Log::Contains("[LevelGenerator] No level record at Data/LevelData/Level9"));
  EXPECT_FALSE(LoadLevelData(folder, "Data/LevelData/Level4"));
  EXPECT_TRUE(engine::Log::ContainsSubstring("[LevelGenerator] Level record Data/LevelData/Level4 does not map"));
}

// --- Reward

// Hands out the scripted draws in order, then 0.
class ScriptedRandom final : public engine::RandomSource {
 public:
  explicit ScriptedRandom(std::deque<std::uint32_t> draws) : draws_(std::move(draws)) {}
  std::uint32_t Next() override {
    // An exhausted script stays usable this way; calling front on an empty deque would be
    // undefined.
    if (draws_.empty()) return 0;
    const std::uint32_t next = draws_.front();
    draws_.pop_front();
    return next;
  }

 private:
  std::deque<std::uint32_t> draws_;
};

// The random source is static and outlives a test, so TearDown takes the scripted one out again.
// Otherwise leftover draws could reach the test that relies on seeded ones.
class Reward : public ::testing::Test {
 protected:
  void TearDown() override { engine::Random::SetSource(nullptr); }
  static void Script(std::deque<std::uint32_t> draws) {
    engine::Random::SetSource(std::make_shared<ScriptedRandom>(std::move(draws)));
  }
  static LevelData WithCars(int count) {
    LevelData data;
    data.CarId = std::vector<int>(static_cast<std::size_t>(count), 0);
    return data;
  }
};

// Below level 50 a car pays 6 to 8, from 50 on 8 to 11. Draws 0, 1, 2 at level 49 pay 6 + 7 + 8 =
// 21, and draws 1, 2 at level 700 pay 9 + 10 = 19.
TEST_F(Reward, OneDrawPerCarIdEntryFromTheRangeOfTheLevelNumber) {
  // Draws are taken modulo the width of the range: 0 is its lowest, width - 1 its highest.
  const struct {
    int cars, levelNumber;
    std::deque<std::uint32_t> draws;
    int reward;
  } cases[] = {
      {3, 0, {0, 0, 0}, 18},   {3, 49, {2, 2, 2}, 24},   {3, 49, {0, 1, 2}, 21},
      {3, 50, {0, 0, 0}, 24},  {3, 50, {3, 3, 3}, 33},   {2, 700, {1, 2}, 19},
      {0, 10, {5}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cars << " cars at level " << c.levelNumber);
    // A new script per case keeps unused draws, like the 5 in the case without cars, away from
    // later cases.
    Script(c.draws);
    EXPECT_EQ(LevelReward(WithCars(c.cars), c.levelNumber), c.reward);
  }
  // Four cars without a CarId list pay nothing: the reward counts CarId entries, not CarData.
  LevelData noCarId;
  noCarId.CarData.resize(4);
  EXPECT_EQ(LevelReward(noCarId, 3), 0);
}

TEST_F(Reward, StaysWithinItsBoundsForAnyDraw) {
  engine::Random::Seed(7);
  for (int levelNumber : {0, 49, 50, 400}) {
    // Both ends are included, and the two ranges overlap at 8.
    const int lo = levelNumber < 50 ? 6 : 8, hi = levelNumber < 50 ? 8 : 11;
    for (int k = 0; k < 200; ++k) {
      const int reward = LevelReward(WithCars(1), levelNumber);
      ASSERT_GE(reward, lo);
      ASSERT_LE(reward, hi);
    }
  }
}

// For a boss the last argument, 231, comes back unchanged. For a level it is ignored: three draws
// of 0 at level 60 pay 3 * 8 = 24.
TEST_F(Reward, ABossChallengePaysWhatItsOfferShowed) {
  Script({0, 0, 0});
  EXPECT_EQ(CalculateReward(CurrentChallengeType::BossChallenge, WithCars(3), 60, 231), 231);
  EXPECT_EQ(CalculateReward(CurrentChallengeType::Level, WithCars(3), 60, 231), 24);
  EXPECT_THROW(CalculateReward(static_cast<CurrentChallengeType>(5), WithCars(1), 0, 0), std::out_of_range);
}

// --- Targets and car length classes

TEST(Targets, MovesAndSecondsFromTheMultiplier) {
  // Moves fit 1.1 times the multiplier rounded down, seconds 2.6 times it rounded up. For 19, 20.9
  // gives 20 moves and 49.4 gives 50 seconds.
  const struct {
    int m, moves, seconds;
  } cases[] = {{9, 9, 24}, {10, 11, 26}, {25, 27, 65}, {0, 0, 0}, {1, 1, 3}, {5, 5, 13}, {19, 20, 50}, {30, 33, 78}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m);
    EXPECT_EQ(TargetsFor(c.m), (Targets{c.moves, c.seconds}));
    // The small subtraction keeps a product that floating point leaves a hair above a whole number
    // from rounding up to the next second.
    EXPECT_EQ(TargetsFor(c.m).targetTime, static_cast<int>(std::ceil(2.6 * c.m - 1e-9)));
  }
  // Rounding keeps its direction below zero: -7.7 goes down to -8, and -18.2 goes up to -18.
  EXPECT_EQ(TargetsFor(-7), (Targets{-8, -18}));
  // 2.6 times the largest int does not fit an int, so the result is held at the maximum.
  EXPECT_EQ(TargetsFor(std::numeric_limits<int>::max()).targetTime, std::numeric_limits<int>::max());
}

TEST(CarLengthClass, RoundsTheFootprintSumHalvesToEven) {
  const struct {
    float x, z;
    CarType type;
  } cases[] = {
      {3, 2, CarType::X3}, {2, 3, CarType::X3},   {4, 2, CarType::X4},   {2, 4, CarType::X4},
      {5, 2, CarType::X5}, {2, 2, CarType::X3},   {3.5f, 2, CarType::X4}, {4.5f, 2, CarType::X4},
      {5.5f, 2, CarType::X3}, {5.4f, 1, CarType::X4}, {6.49f, 1, CarType::X5}, {9, 1, CarType::X3},
      {std::nanf(""), 1, CarType::X3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " + " << c.z);
    EXPECT_EQ(CarTypeOf(c.x, c.z), c.type);
    EXPECT_EQ(GetCar::Get_CarType({c.x, 7, c.z}), c.type);  // y is ignored
  }
}

// --- Car look

class CarLook : public state_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // The mesh and texture lists are ordered by class: X3, X4, X5. Theme 5 is left out here, and
    // the second test depends on that.
    engine::ResourceFolder::Of(world_).Register(
        "Car/CarThemeData/Theme2",
        std::make_shared<engine::TextAsset>(
            "Theme2", R"({"material":"Car/Paint","mesh":["m3","m4","m5"],"textures":["t3","t4","t5"]})"));
    getCar_ = world_.CreateGameObject("LevelBuilder")->AddComponent<GetCar>();
  }

  // Declared before getCar_ because members are destroyed in reverse order, so the reference goes
  // while the world still exists.
  engine::World world_;
  engine::Ref<GetCar> getCar_;
};

TEST_F(CarLook, EachCarGetsAMaterialOfItsOwnWithTheTextureOfItsClass) {
  ThemeSavedDataManager::SetCarThemeNumber(2);
  getCar_->Set_Car_Data();
  ASSERT_TRUE(getCar_->carThemeData());
  EXPECT_EQ(getCar_->MainTex, "_BaseMap");
  const struct {
    CarType type;
    const char *texture, *mesh;
  } cases[] = {{CarType::X3, "t3", "m3"}, {CarType::X4, "t4", "m4"}, {CarType::X5, "t5", "m5"},
               {static_cast<CarType>(9), "t3", "m3"}};
  // The last case is a class value outside the three; it gets the X3 entries.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texture);
    const auto material = getCar_->GetMaterial(c.type);
    EXPECT_EQ(material->baseMaterial, "Car/Paint");
    EXPECT_EQ(material->textures.at("_BaseMap"), c.texture);
    EXPECT_EQ(getCar_->Get_Mesh(c.type), c.mesh);
  }
  const auto first = getCar_->GetMaterial(CarType::X4), second = getCar_->GetMaterial(CarType::X4);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->textures, second->textures);
  // Changing one car's material must not recolour later cars: the next material still carries t4.
  first->textures["_BaseMap"] = "changed";
  EXPECT_EQ(getCar_->GetMaterial(CarType::X4)->textures.at("_BaseMap"), "t4");
  EXPECT_EQ(getCar_->GetUnblockCarUniqueMaterial()->textures.at("_BaseMap"), "t4");
}

// The look methods stay callable without a theme: the mesh name is empty, and GetMaterial still
// returns an object, just with no textures.
TEST_F(CarLook, AMissingThemeRecordIsLoggedAndLeavesTheLookEmpty) {
  ThemeSavedDataManager::SetCarThemeNumber(5);
  getCar_->Set_Car_Data();
  EXPECT_FALSE(getCar_->carThemeData());
  EXPECT_TRUE(engine::Log::Contains("[GetCar] No car theme record at Car/CarThemeData/Theme5"));
  EXPECT_EQ(getCar_->Get_Mesh(CarType::X4), "");
  EXPECT_TRUE(getCar_->GetMaterial(CarType::X4)->textures.empty());
  // A theme without an entry for a class gives that class no texture.
  engine::ResourceFolder::Of(world_).Register(
      "Car/CarThemeData/Theme5", std::make_shared<engine::TextAsset>("Theme5", R"({"material":"M","textures":["a"]})"));
  getCar_->Set_Car_Data();
  // The key is present here with an empty value, since at would throw on a missing key. The single
  // texture belongs to X3, and X5 does not borrow it.
  EXPECT_EQ(getCar_->GetMaterial(CarType::X5)->textures.at("_BaseMap"), "");
  EXPECT_EQ(getCar_->Get_Mesh(CarType::X3), "");
}

}  // namespace
