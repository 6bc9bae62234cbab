// Whole builds of shipped level records in the real environment scenes, headless on the
// simulated clock: the frames of each step, the objects placed, the camera, the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "engine/content/resource_folder.h"
#include "engine/content/text_asset.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/camera.h"
#include "game/gameplay/board_camera_fit.h"
#include "game/level/board_geometry.h"
#include "game/gameplay/level_generator.h"
#include "game/level/level_selection.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/level/road_layout.h"
#include "game/gameplay/street_lamps.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/spawners/car_spawner.h"
#include "game/state/common_game_data.h"
#include "game/state/theme_saved_data_manager.h"
#include "startup_fixture.h"

using engine::Vector3;

namespace {

// Compares axis by axis with a tolerance of 0.001, since positions pass through float transforms;
// the last argument names the object in a failure message.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << where;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << where;
}

// Returns direct children in child order. The pointers are borrowed and hold only while the scene
// keeps those objects.
std::vector<engine::GameObject*> Children(const engine::Ref<engine::GameObject>& parent) {
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < parent->transform().childCount(); ++i)
    children.push_back(&parent->transform().GetChild(i).gameObject());
  return children;
}

// Positions rounded to a tenth, to compare sets of placed objects.
std::multiset<std::tuple<long, long, long>> Spots(const std::vector<Vector3>& points) {
  // A multiset keeps duplicates, so two objects on one spot do not pass for one, and the order in
  // which they were spawned does not matter. A coordinate of -4 becomes -40.
  std::multiset<std::tuple<long, long, long>> spots;
  for (Vector3 p : points) spots.insert({std::lround(p.x * 10), std::lround(p.y * 10), std::lround(p.z * 10)});
  return spots;
}

// Runs the game from its launch to a chosen build step and gives the tests the parsed record to
// compare the scene with. Saved settings and replaced records must be in place before
// LaunchAndBuild, because the build reads them on its way.
class LevelBuildTest : public state_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The root belongs to this world's resource folder, so it is set again after each base SetUp
    // and before anything is loaded.
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
  }

  // Launches the game and runs until the play scene's builder has ended its build.
  engine::Ref<LevelGenerator> LaunchAndBuild(int stopAtStep = LevelGenerator::kBuildDone) {
    Launch();
    // Allows 600 frames, 10 simulated seconds at 60 a second. Several steps can fall in one frame,
    // so the step may already be past the requested one on return; hence the comparison with >=.
    // On a timeout the test is marked failed and the caller gets an empty reference, which it must
    // check before use.
    for (int frame = 0; frame < 60 * 10; ++frame) {
      world().Frame();
      auto builder = LevelGenerator::Instance();
      if (builder && builder->BuildStep() >= stopAtStep) return builder;
    }
    ADD_FAILURE() << "the build did not reach step " << stopAtStep;
    return {};
  }

  LevelData Record(int index) {
    // The index is that of the record, counted from 0, which need not equal the level number:
    // level number 575 shows record 250.
    auto data = LoadLevelData(engine::ResourceFolder::Of(world()), RecordPath(CurrentChallengeType::Level, index));
    EXPECT_TRUE(data);
    return data.value_or(LevelData{});
  }

  void ReplaceLevel0(const std::string& text) {
    // Registers the text under the path of the first level's record, so the build reads it in
    // place of the shipped one. It has to run before the launch.
    engine::ResourceFolder::Of(world()).Register("Data/LevelData/Level0",
                                                 std::make_shared<engine::TextAsset>("Level0", text));
  }

  // The ring road's corners (at road and car height) and the barrier, projected through the
  // play camera, lie on the screen between the gameplay screen's bars.
  static void ExpectBoardBetweenTheBars(const LevelGenerator& builder) {
    auto camera = builder.cameraFitter->GetComponent<engine::Camera>();
    ASSERT_TRUE(camera);
    const GamePlayScreenLayout& layout = builder.screenLayout;
    const float w = static_cast<float>(camera->pixelWidth), h = static_cast<float>(camera->pixelHeight);
    // Bar heights are in canvas units and projected points in pixels. A 540 pixel screen with a
    // canvas 1080 wide, for example, gives 0.5 pixels per unit.
    const float perUnit = w / layout.canvasWidth;  // the canvas is as wide as the screen
    for (Vector3 p : BoardOutline(builder.Get_PlaneBound(), 30, DefaultBoardCameraFitDef())) {
      const Vector3 s = camera->WorldToScreenPoint(p);
      // A positive depth means the point is in front of the camera; a point behind it could still
      // project to coordinates inside the screen.
      EXPECT_GT(s.z, 0);
      EXPECT_GE(s.x, 0) << p.x << ", " << p.y << ", " << p.z;
      EXPECT_LE(s.x, w) << p.x << ", " << p.y << ", " << p.z;
      // Screen y counts up from the bottom edge, so the bottom bar sets the lower limit and the
      // top bar is taken off the full height.
      EXPECT_GE(s.y, layout.bottomBarHeight * perUnit) << "under the bottom bar: " << p.x << ", " << p.y << ", " << p.z;
      EXPECT_LE(s.y, h - layout.topBarHeight * perUnit) << "under the top bar: " << p.x << ", " << p.y << ", " << p.z;
    }
  }

  // The frame at which each step began.
  static std::map<int, std::uint64_t> StepFrames(const LevelGenerator& builder) {
    // A step that was skipped has no entry, so reading it with at() throws; use contains() where a
    // step may be left out. If a step were marked twice, emplace would keep its first frame.
    std::map<int, std::uint64_t> frames;
    for (const auto& mark : builder.StepFrames()) frames.emplace(mark.step, mark.frame);
    return frames;
  }
};

}  // namespace

TEST_F(LevelBuildTest, Level0StepsHappenAtTheirFramesAndTheOverlayClosesLast) {
  auto builder = LaunchAndBuild();
  ASSERT_TRUE(builder);
  const auto frames = StepFrames(*builder);
  // The order is taken from the raw marks, because the map above sorts the steps and would hide a
  // repeated or misplaced one.
  std::vector<int> steps;
  for (const auto& mark : builder->StepFrames()) steps.push_back(mark.step);
  const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  EXPECT_EQ(steps, all) << "every step once, in order (the city has street lamps: step 12 too)";

  // Counts frames between the starts of two steps. Timed waits are checked for an exact count,
  // while steps that wait for loading or spawning get just a lower bound, as their length depends
  // on the content.
  const auto gap = [&](int from, int to) { return static_cast<int>(frames.at(to) - frames.at(from)); };
  // At 60 frames a second a 0.1 s wait ends in the 6th frame after, 0.2 s in the 12th.
  EXPECT_EQ(gap(1, 2), 6) << "0.1 s after clearing";
  EXPECT_EQ(gap(2, 3), 6) << "0.1 s after the camera fit";
  EXPECT_GE(gap(3, 4), 1) << "walls wait for their spawner";
  EXPECT_EQ(gap(4, 5), 0) << "resumes at the end of the same frame";
  for (int road = 5; road < 10; ++road) EXPECT_GE(gap(road, road + 1), 1) << "each road part waits for its pieces";
  EXPECT_GE(gap(10, 11), 1);
  EXPECT_EQ(gap(11, 12), 0) << "lamps: the end of the same frame";
  EXPECT_EQ(gap(12, 13), 6);
  EXPECT_EQ(gap(13, 14), 6);
  EXPECT_EQ(gap(14, 15), 6);
  // Two frames at least: one wait for the templates and another for the cars made from them.
  EXPECT_GE(gap(15, 16), 2) << "the car templates load, then the cars are made";
  EXPECT_EQ(gap(16, 17), 0);
  EXPECT_EQ(gap(17, 18), 0) << "a level shown unturned goes on in the same frame";
  EXPECT_EQ(gap(18, 19), 12) << "0.2 s before the overlay goes";
  EXPECT_EQ(gap(19, 20), 0);
  // The clouds open last; their animation switches the overlay off at its end.
  EXPECT_TRUE(OverlayOn());
  // Reaching the last step starts the opening of the clouds, so the overlay is still on at that
  // moment and needs this extra time to go.
  world().RunSeconds(0.6);
  EXPECT_FALSE(OverlayOn());
  // The log counts levels from 1, while the record and the stored number count from 0.
  EXPECT_TRUE(engine::Log::Contains("[LevelGenerator] Level 1 is ready"));
}

TEST_F(LevelBuildTest, Level0PlacesLotRoadsCarsLampsAndSceneryAndFitsTheCamera) {
  // Stops at step 3, after the camera fit of step 2, because the zoomed-out view can be seen only
  // while the build is still running.
  auto builder = LaunchAndBuild(3);
  ASSERT_TRUE(builder && builder->cameraFitter);
  const float fitted = builder->GetDefaultCameraPosForLevel();
  EXPECT_NEAR(builder->cameraFitter->horizontalFieldOfView, fitted + 3.5f, 1e-3) << "zoomed out under the overlay";
  EXPECT_TRUE(OverlayOn());

  // Three seconds cover the remaining steps and the cloud animation; the fitted value taken above
  // is then compared with the final field of view.
  world().RunSeconds(3);
  ASSERT_TRUE(builder->IsBuilt());
  EXPECT_FALSE(OverlayOn());
  const auto& camera = *builder->cameraFitter;
  EXPECT_EQ(camera.mode, engine::CameraFitMode::Dynamic);
  EXPECT_NEAR(camera.horizontalFieldOfView, fitted, 1e-3) << "the zoom-out dropped at the end";
  ExpectBoardBetweenTheBars(*builder);

  // The lot: 60 by 80 at height -4; block and fence planes scaled around it.
  EXPECT_EQ(builder->plane->transform().localScale(), (Vector3{6, 1, 8}));
  EXPECT_EQ(builder->blockPlane->transform().localScale(), (Vector3{16, 11, 18}));
  EXPECT_EQ(builder->fenceplane->transform().localScale(), (Vector3{38, 1, 28}));
  const board::LotBounds lot = builder->Get_PlaneBound();
  EXPECT_NEAR(lot.minX, -30, 1e-3);
  EXPECT_NEAR(lot.maxZ, 40, 1e-3);
  EXPECT_EQ(builder->Get_PathPoints().size(), 71u);

  // Roads: 8 on each side, 6 on top and bottom, 30 up the exit road, 4 corners.
  EXPECT_EQ(builder->roadParent->transform().childCount(), 8 + 8 + 6 + 6 + 30 + 4);
  for (engine::GameObject* piece : Children(builder->roadParent)) {
    EXPECT_TRUE(piece->CompareTag("Road"));
    EXPECT_NEAR(piece->transform().position().y, -4, 1e-4);
  }

  // Cars: named by index, at the record's x and z, turned when wider than long.
  const LevelData record = Record(0);
  const auto cars = Children(builder->carObjectParent);
  ASSERT_EQ(cars.size(), record.CarData.size());
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const CarDataNew& car = record.CarData[i];
    // Cars are looked up by name, which is their index in CarData, so the check does not depend on
    // child order.
    engine::Transform* found = builder->carObjectParent->transform().Find(std::to_string(i));
    ASSERT_TRUE(found) << i;
    engine::GameObject& object = found->gameObject();
    ExpectNear(object.transform().position(), {car.Position.x, -4, car.Position.z}, "car " + std::to_string(i));
    auto vehicle = object.GetComponent<VehicleController>();
    ASSERT_TRUE(vehicle);
    // A footprint of 3 by 2 is wide and gets a quarter turn; 2 by 3 stays at 0. The comparison is
    // strict, so a square one would count as upright.
    const bool wide = car.Scale.x > car.Scale.z;
    EXPECT_EQ(vehicle->Get_CurrentOrientation(), wide ? VehicleOrientation::Horizontal : VehicleOrientation::Verticle);
    EXPECT_NEAR(object.transform().eulerAngles().y, wide ? 90 : 0, 1e-3);
    // CarId runs parallel to CarData: the number at an index belongs to the car at the same index.
    EXPECT_EQ(vehicle->carNumber, (*record.CarId)[i]);
    EXPECT_EQ(vehicle->StartPos(), object.transform().localPosition());
    auto renderer = object.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    EXPECT_EQ(object.GetComponent<engine::MeshFilter>()->mesh->assetName(), "Car/Mesh/Theme1/X3");
  }

  // Scenery around the lot; the barrier beside the exit road.
  ExpectNear(builder->parkingSign->transform().position(), {-30, lot.top, 40}, "parking sign");
  // These follow from the lot's edges: the side parts stand 90 beyond x of -30 and 30, the upper
  // and lower parts 150 beyond z of 40 and -40. The barrier is 32 left of the lot and 33 above it,
  // giving -62 and 73.
  EXPECT_NEAR(builder->leftPart->transform().position().x, -120, 1e-3);
  EXPECT_NEAR(builder->rightPart->transform().position().x, 120, 1e-3);
  EXPECT_NEAR(builder->upperPart->transform().position().z, 190, 1e-3);
  EXPECT_NEAR(builder->lowerPart->transform().position().z, -190, 1e-3);
  ExpectNear(builder->Get_Barricade_Position(), {-62, -6, 73}, "barrier");
  EXPECT_NEAR(builder->lowerPartLeft->transform().position().x, -60, 1e-3);
  EXPECT_NEAR(builder->lowerPartRight->transform().position().x, -30, 1e-3);

  // Lamps 10 in from the block plane's corners: its 160 deep sides get one between.
  auto lamps = LightController::Instance();
  ASSERT_TRUE(lamps);
  // Four corner lamps and one more on each of the two deep sides make six.
  EXPECT_EQ(lamps->transform().childCount(), 6);

  // Targets from ChallengeTimeMultiplier 3; 6 to 8 coins per car.
  EXPECT_EQ(GameManager::Instance->targetMoves, 3);
  EXPECT_EQ(GameManager::Instance->targetTime, 8);
  // The reward is drawn from a range, so only its bounds are fixed: three cars at 6 to 8 coins
  // each give 18 to 24.
  EXPECT_GE(GameManager::Instance->levelOrChallengeCompleteReward, 18);
  EXPECT_LE(GameManager::Instance->levelOrChallengeCompleteReward, 24);

  // Roads and scenery are static; the spinning blades are not.
  const auto& marked = builder->StaticObjects();
  EXPECT_GE(marked.size(), 62u + 4u);
  // An empty reference in the list is passed over; what matters is that no live object tagged
  // Moveable was marked static.
  EXPECT_TRUE(std::none_of(marked.begin(), marked.end(), [](const auto& o) { return o && o->CompareTag("Moveable"); }));
}

TEST_F(LevelBuildTest, ALargeRecordGetsEveryCarWallAndWalkerInASceneWithoutLamps) {
  CommonGameData::SetLevelNumber(487);  // 15 by 20, 22 cars, 40 obstacle cells, one path of 18
  // Both settings are saved before the launch, which chooses the scene and the record from them.
  ThemeSavedDataManager::SetEnvironmentThemeNumber(2);
  auto builder = LaunchAndBuild();
  ASSERT_TRUE(builder);
  EXPECT_EQ(world().LoadedSceneNames(), std::vector<std::string>{"DesertTheme"});
  const LevelData record = Record(487);
  const auto frames = StepFrames(*builder);
  EXPECT_FALSE(frames.contains(12)) << "no lamps: step 11 goes to 13";
  EXPECT_EQ(frames.at(13) - frames.at(11), 6u) << "only the 0.1 s wait";

  const auto cars = Children(builder->carObjectParent);
  ASSERT_EQ(cars.size(), record.CarData.size()) << "every car exists before the start positions";
  for (engine::GameObject* car : cars) {
    auto vehicle = car->GetComponent<VehicleController>();
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->StartPos(), car->transform().localPosition());
    // A number of 0 or more shows that each car found its entry in CarId; a car without one gets
    // -1.
    EXPECT_GE(vehicle->carNumber, 0);
  }
  std::vector<Vector3> cells;
  // WallData supplies x and z here, and the height is the lot's -4.
  for (const Float_Vector& cell : record.WallData) cells.push_back({cell.x, -4, cell.z});
  std::vector<Vector3> placed;
  for (engine::GameObject* obstacle : Children(builder->obstacleObjectParent))
    placed.push_back(obstacle->transform().position());
  EXPECT_EQ(Spots(placed), Spots(cells));

  const auto walkers = Children(builder->movingObstacleParent);
  ASSERT_EQ(walkers.size(), 1u);
  EXPECT_EQ(walkers[0]->GetComponent<MovingObstacleController>()->PathData().size(), 18u);
  // The 15 by 20 lot takes 20 pieces on each deep side and 15 on each wide one, 104 in all. The
  // exit road keeps its 30 pieces whatever the size of the lot.
  EXPECT_EQ(builder->roadParent->transform().childCount(), 20 + 20 + 15 + 15 + 30 + 4);
  EXPECT_EQ(GameManager::Instance->targetMoves, TargetsFor(record.ChallengeTimeMultiplier).targetMoves);
  RunUntilOverlayOff();  // the clouds open after the build
  EXPECT_FALSE(OverlayOn());
  ExpectBoardBetweenTheBars(*builder);
}

TEST_F(LevelBuildTest, ATurnedRecordStandsMirroredThroughTheCentreWithRoadsAndSceneryInPlace) {
  CommonGameData::SetLevelNumber(575);  // record 250, shown turned
  auto builder = LaunchAndBuild();
  ASSERT_TRUE(builder);
  EXPECT_EQ(builder->rotateType, RotateType::Reverse);
  // For a level shown unturned these two steps share a frame; the turn adds a wait of 0.1 s, six
  // frames.
  const auto frames = StepFrames(*builder);
  EXPECT_EQ(frames.at(18) - frames.at(17), 6u) << "the turn waits 0.1 s";

  const LevelData record = Record(250);
  const board::LotBounds lot = builder->Get_PlaneBound();
  for (std::size_t i = 0; i < record.CarData.size(); ++i) {
    const Float_Vector& at = record.CarData[i].Position;
    engine::Transform* car = builder->carObjectParent->transform().Find(std::to_string(i));
    ASSERT_TRUE(car) << i;
    // The record itself is not turned: it holds the unturned places, so the expected position has
    // to be worked out from it with the lot's bounds.
    const Vector3 mirrored = board::ReversePosition(lot, {at.x, -4, at.z});
    ExpectNear(car->position(), mirrored, "car " + std::to_string(i));
    EXPECT_EQ(car->gameObject().GetComponent<VehicleController>()->StartPos(), car->localPosition())
        << "the start is recorded after the turn";
    const bool wide = record.CarData[i].Scale.x > record.CarData[i].Scale.z;
    EXPECT_NEAR(car->eulerAngles().y, wide ? 90 : 0, 1e-3) << "rotations are not turned";
  }
  std::vector<Vector3> mirroredCells, placed;
  for (const Float_Vector& cell : record.WallData)
    mirroredCells.push_back(board::ReversePosition(lot, {cell.x, -4, cell.z}));
  for (engine::GameObject* obstacle : Children(builder->obstacleObjectParent))
    placed.push_back(obstacle->transform().position());
  EXPECT_EQ(Spots(placed), Spots(mirroredCells));

  // Roads, the ring and the barrier are where an unturned lot has them.
  std::vector<Vector3> roads;
  for (engine::GameObject* piece : Children(builder->roadParent)) roads.push_back(piece->transform().position());
  std::vector<Vector3> expected;
  // Only the corners and the exit road are compared, computed from the lot as if nothing had been
  // turned. Asking for a count of exactly 1 catches a missing piece as well as one placed twice.
  for (const auto& piece : road_layout::RoadCorners(lot, 30)) expected.push_back(piece.position);
  for (const auto& piece : road_layout::OutRoad(lot, lot.minX - 15, 30)) expected.push_back(piece.position);
  for (Vector3 p : expected) EXPECT_EQ(Spots(roads).count(*Spots({p}).begin()), 1u);
  // The exit ring is compared point by point and in order, so a turned or reversed ring would not
  // pass.
  EXPECT_EQ(builder->Get_PathPoints(), board::ExitRing(lot, 13, 17));
  ExpectNear(builder->Get_Barricade_Position(), {lot.minX - 32, -6, lot.maxZ + 33}, "barrier");
}

TEST_F(LevelBuildTest, InvalidRecordsEndTheirBuildWithAClearLogLine) {
  // One damaged record and the outcome expected of it. A fault either ends the build before any
  // car is made or is merely reported while the board is completed, and the two outcomes log
  // different closing lines.
  struct Case {
    std::string text;
    std::string logLine;  // a part of it
    std::size_t cars;
    bool built;  // the board was built in spite of the fault
  };
  const std::string lot = R"("PlaneScale":{"x":6,"y":1,"z":8},)";
  // The first record has a usable car, yet without a lot size none is made. Too few car numbers or
  // path counts are reported but still give a finished board. Size faults are caught in two
  // places: 3e39 exceeds the float range of about 3.4e38 and fails while the text is mapped,
  // whereas 1e30 is a finite float, gets through the mapping and is refused later because the
  // footprint leaves the lot.
  const std::vector<Case> cases = {
      {R"({"CarData":[{"Position":{"x":0,"z":0},"Scale":{"x":2,"z":3}}],"CarId":[0]})", "has no PlaneScale", 0, false},
      {R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":-10},"Scale":{"x":3,"z":2}},)"
       R"({"Position":{"x":0,"z":15},"Scale":{"x":2,"z":3}}],"CarId":[7]})",
       "has 1 car numbers for 2 cars", 2, true},
      {R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":0,"z":15},"Scale":{"x":2,"z":3}}],)"
       R"("MovingObstaclePaths":[{"x":0,"z":0},{"x":10,"z":0},{"x":20,"z":0}],"MovingObstaclePathsCount":[2]})",
       "walking path 1 has no point count", 1, true},
      {R"({"PlaneScale": [1, 2]})", "does not map", 0, false},
      // Refused by the check after reading: nothing of them is built.
      {R"({"PlaneScale":{"x":100000,"y":1,"z":8}})", "is refused: PlaneScale: a lot of 100000 by 8 cells", 0, false},
      {"{" + lot + R"("CarData":[{"Position":{"x":0,"z":1e30},"Scale":{"x":2,"z":3}}]})",
       "is refused: CarData item 0: footprint 2 by 3 cells at (0, 1e+30) leaves the lot", 0, false},
      {"{" + lot + R"("CarData":[{"Position":{"x":0,"z":0},"Scale":{"x":2,"z":3e39}}]})",
       "does not map: CarData item 0 member \"Scale\" member \"z\": expected a finite number", 0, false},
      {"{" + lot + R"("WallData":[)" + [] {
         // Writes 5000 identical cells, each inside the lot, so that the number of entries alone
         // goes over the limit of 4096.
         std::string walls;
         for (int i = 0; i < 5000; ++i) walls += std::string(i ? "," : "") + R"({"x":5,"z":5})";
         return walls;
       }() + "]}",
       "is refused: WallData: 5000 entries, more than 4096", 0, false},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh world. The first TearDown closes the SetUp that gtest ran before the
    // body, and the last SetUp is closed by gtest's own TearDown, so the calls stay paired. The
    // record has to be registered after SetUp, in the new world.
    TearDown();
    SetUp();
    ReplaceLevel0(c.text);
    // A refused record must also reach the final step. That step means the build has ended, not
    // that the board is ready, so the outcome is read from the log lines below.
    auto builder = LaunchAndBuild();
    ASSERT_TRUE(builder) << c.logLine;
    RunUntilOverlayOff();  // the clouds open after the build
    EXPECT_FALSE(OverlayOn()) << c.logLine;
    EXPECT_TRUE(engine::Log::ContainsSubstring(c.logLine)) << c.logLine;
    EXPECT_EQ(static_cast<std::size_t>(builder->carObjectParent->transform().childCount()), c.cars) << c.logLine;
    // The two closing lines exclude each other: a case logs either that the level is ready or that
    // it was not built.
    EXPECT_EQ(engine::Log::Contains("[LevelGenerator] Level 1 is ready"), c.built) << c.logLine;
    EXPECT_EQ(engine::Log::ContainsSubstring("[LevelGenerator] Level 1 was not built"), !c.built) << c.logLine;
  }
}

TEST_F(LevelBuildTest, ALevelCountAtTheIntLimitBuildsItsRecordAndSaysSo) {
  CommonGameData::SetLevelNumber(std::numeric_limits<int>::max());
  auto builder = LaunchAndBuild();
  ASSERT_TRUE(builder);
  // Uses the game's own selection with 575 as its second argument, so this test checks that the
  // builder follows the choice, not which record is chosen.
  const RecordChoice choice = ChooseLevelRecord(std::numeric_limits<int>::max(), 575);
  EXPECT_EQ(builder->_levelData, Record(choice.index));
  // The shown level is normally the stored number plus one, as with 0 and "Level 1". At the int
  // limit that sum would overflow, so the limit itself is shown.
  EXPECT_TRUE(engine::Log::Contains("[LevelGenerator] Level 2147483647 is ready"));
}

TEST_F(LevelBuildTest, ACarWithoutANumberGetsMinusOne) {
  // CarId has one entry for two cars: car 0 takes the 7, and car 1 has nothing at its index.
  ReplaceLevel0(R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":-10},"Scale":{"x":3,"z":2}},)"
                R"({"Position":{"x":0,"z":15},"Scale":{"x":2,"z":3}}],"CarId":[7]})");
  auto builder = LaunchAndBuild();
  ASSERT_TRUE(builder);
  EXPECT_EQ(builder->carObjectParent->transform().Find("0")->gameObject().GetComponent<VehicleController>()->carNumber, 7);
  EXPECT_EQ(builder->carObjectParent->transform().Find("1")->gameObject().GetComponent<VehicleController>()->carNumber, -1);
}

TEST_F(LevelBuildTest, AStopRequestAmidTheCarsEndsTheBuildThere) {
  // 150 cars on a 20 by 20 lot; the stop comes as the 20th car is dressed, inside the frame
  // that makes them all: no car after it, and the build ends without the ready line.
  std::string cars, ids;
  for (int i = 0; i < 150; ++i) {
    // Ten cars to a row and 15 rows, from (-90, -84) for car 0 to (90, 84) for car 149. With
    // footprints of 20 by 30 units the outer cars still fit inside the lot, which reaches from
    // -100 to 100, so the record is not refused.
    const int x = -90 + 20 * (i % 10), z = -84 + 12 * (i / 10);
    cars += std::string(i ? "," : "") + R"({"Position":{"x":)" + std::to_string(x) + R"(,"z":)" + std::to_string(z) +
            R"(},"Scale":{"x":2,"z":3}})";
    ids += std::string(i ? "," : "") + std::to_string(i);
  }
  ReplaceLevel0(R"({"PlaneScale":{"x":20,"y":1,"z":20},"CarData":[)" + cars + R"(],"CarId":[)" + ids + "]}");
  // The stop request is held by the application and not by this world, so it would end later
  // builds too. The destructor clears it even when a failed assertion leaves the test early.
  struct ClearStop {
    ~ClearStop() { engine::Application::ClearStopRequest(); }
  } clear_stop;
  const auto dress = CarSpawner::setUpCar;
  int dressed = 0;
  // Wraps the spawner's hook: the car is dressed first and the stop requested afterwards, so the
  // 20th car is complete and the 21st is the first that must not appear.
  CarSpawner::setUpCar = [&](engine::GameObject& car, const CarSpawner::CarDataForSet& data) {
    dress(car, data);
    if (++dressed == 20) engine::Application::RequestStop();
  };
  // Waits for the start of the car step only, since its cars are made some frames later. The 30
  // frames that follow let them be made and would give a build that ignored the request time to go
  // on.
  auto builder = LaunchAndBuild(15);
  ASSERT_TRUE(builder);
  world().RunFrames(30);
  CarSpawner::setUpCar = dress;
  // Equal counts of dressed cars and children show that no further car was created and left
  // undressed.
  EXPECT_EQ(dressed, 20);
  EXPECT_EQ(builder->carObjectParent->transform().childCount(), 20);
  EXPECT_FALSE(builder->IsBuilt());
  EXPECT_TRUE(engine::Log::Contains("[LevelGenerator] The build stopped at step 15: a stop was requested"));
  EXPECT_FALSE(engine::Log::ContainsSubstring("is ready"));
}

TEST_F(LevelBuildTest, TheCollisionEffectTurnsForUpAndDownAndGoesAfterASecond) {
  auto builder = LaunchAndBuild();
  ASSERT_TRUE(builder && builder->collisionParticle);
  auto input = TouchDetectController::Inst;
  ASSERT_TRUE(input);
  // Effects are added as children of the builder, which already has others, so new ones are found
  // from this index on in the order they were made.
  const int before = builder->transform().childCount();
  for (SwipeDirection swipe : {SwipeDirection::Left, SwipeDirection::Up, SwipeDirection::None}) {
    // The effect takes its turn from the current swipe, so the direction must be set before each
    // call. Up gives 90 degrees; Left and None leave it at 0.
    input->currentSwipeDirection = swipe;
    builder->Make_Collision_Effect({5, -4, 7});
  }
  ASSERT_EQ(builder->transform().childCount(), before + 3);
  ExpectNear(builder->transform().GetChild(before).position(), {5, -4, 7}, "effect");
  EXPECT_NEAR(builder->transform().GetChild(before).eulerAngles().y, 0, 1e-3);
  EXPECT_NEAR(builder->transform().GetChild(before + 1).eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(builder->transform().GetChild(before + 2).eulerAngles().y, 0, 1e-3);
  // The two runs bracket the lifetime of one second: all three effects are still there after 0.9 s
  // and gone after 1.1 s.
  world().RunSeconds(0.9);
  EXPECT_EQ(builder->transform().childCount(), before + 3);
  world().RunSeconds(0.2);
  EXPECT_EQ(builder->transform().childCount(), before);
}
