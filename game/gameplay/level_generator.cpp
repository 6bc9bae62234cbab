/*
 * Builds a level as a chain of routines: fetch the spawners, lay out the board from its record,
 * then merge the scenery and publish the targets. Spawners work over several frames, so the build
 * waits for them between steps. The order matters: the record gives _levelData and rotateType, the
 * scaled plane gives _bounds, and the roads, the scenery and the mirroring of a reversed lot all
 * read those bounds. A stop request cuts the waits short, while an unusable record leaves
 * _boardBuilt false and still lets the finishing steps run.
 */
#include "game/gameplay/level_generator.h"

#include <algorithm>

#include "engine/content/content_catalogue.h"
#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/application.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture_loader.h"
#include "engine/render/camera.h"
#include "game/gameplay/board_camera_fit.h"
#include "game/gameplay/feedback_def.h"
#include "game/gameplay/get_car.h"
#include "game/level/level_selection.h"
#include "game/gameplay/road_controller.h"
#include "game/gameplay/street_lamps.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/base/saturating.h"
#include "game/spawners/content_keys.h"
#include "game/flow/loading_panel_controller.h"
#include "game/spawners/charecter_spawner.h"
#include "game/spawners/environment_object_spawner.h"
#include "game/spawners/road_spawner.h"
#include "game/state/common_game_data.h"
#include "game/flow/game_manager.h"
#include "game/state/general_data_manager.h"
#include "game/state/theme_saved_data_manager.h"

namespace {

// Gives null when the object is unset or gone. The pointer does not follow the object's lifetime,
// so use it at once and don't store it.
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* alive = object.Get();
  return alive ? &alive->transform() : nullptr;
}

// The same lookup as a Ref, for spawn requests that carry their parent with them and may be served
// in a later frame.
engine::Ref<engine::Transform> TransformRef(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* alive = object.Get();
  return alive ? alive->transform().SelfAs<engine::Transform>() : engine::Ref<engine::Transform>();
}

// Without a game manager the build behaves as for an ordinary level.
CurrentChallengeType ChallengeType() {
  return GameManager::Instance ? GameManager::Instance->challengeType : CurrentChallengeType::Level;
}

// A stop request from outside (a signal, the window closing) ends the build early.
bool StopAsked() { return engine::Application::StopRequested(); }

// A spawner that is absent has nothing to wait for.
template <class S>
bool Loaded() {
  auto spawner = S::Instance();
  return !spawner || spawner->CheckAllLoaded();
}

// The car's own material: a copy of the theme's base material with its textures.
std::shared_ptr<engine::Material> MakeCarMaterial(const engine::ResourceFolder& folder, const CarMaterial& look) {
  // Copying the base keeps one car's textures from showing on every other car that shares it. When
  // the base does not load, a new material is made from its name instead.
  auto base = folder.Load<engine::Material>(look.baseMaterial);
  auto material = base ? std::make_shared<engine::Material>(*base) : std::make_shared<engine::Material>(look.baseMaterial);
  for (const auto& [slot, path] : look.textures)
    if (!path.empty()) material->SetTexture(slot, engine::LoadTexture(folder, path));
  return material;
}

// SetX, SetXZ and SetZ change only the axes they name, so a scenery part keeps the height it has
// in the scene. An unset part is skipped.
void SetX(const engine::Ref<engine::GameObject>& object, float x) {
  if (!object) return;
  engine::Vector3 p = object->transform().position();
  p.x = x;
  object->transform().SetPosition(p);
}

void SetXZ(const engine::Ref<engine::GameObject>& object, float x, float z) {
  if (!object) return;
  engine::Vector3 p = object->transform().position();
  object->transform().SetPosition({x, p.y, z});
}

void SetZ(const engine::Ref<engine::GameObject>& object, float z) {
  if (!object) return;
  engine::Vector3 p = object->transform().position();
  p.z = z;
  object->transform().SetPosition(p);
}

}  // namespace

void LevelGenerator::Start() { StartRoutine(Generate_Level()); }

// Several places ask this while a stopped build unwinds, BuildBoard first and then Generate_Level;
// the flag keeps the message to a single line.
bool LevelGenerator::BuildStopped() {
  if (!StopAsked()) return false;
  if (!_stopLogged)
    engine::Log::Info("[LevelGenerator] The build stopped at step " + std::to_string(_buildStep) +
                      ": a stop was requested");
  _stopLogged = true;
  return true;
}

void LevelGenerator::SetStep(int step) {
  _buildStep = step;
  _stepFrames.push_back({step, gameObject().world().frameCount()});
}

// --- The build ---------------------------------------------------------------------------

engine::Routine LevelGenerator::Generate_Level() {
  SetStep(0);
  // Stays false until the last line of BuildBoard, so every early return there is reported as not
  // built.
  _boardBuilt = false;
  co_await LoadSpawners();
  co_await BuildBoard();
  // Only a stop skips FinishBuild. After an unusable record it still runs, because it is what
  // takes the loading panel away.
  if (BuildStopped()) co_return;
  co_await FinishBuild();
}

engine::Routine LevelGenerator::LoadSpawners() {
  // The car spawner answers for the whole set: once it exists, the template is not loaded a second
  // time.
  if (CarSpawner::Instance()) co_return;
  engine::World& world = gameObject().world();
  auto& catalogue = engine::ContentCatalogue::Of(world);
  engine::ContentHandle locations = catalogue.LoadResourceLocationsAsync(content_keys::kSpawnerLabel);
  const engine::WaitUntil located{[locations] { return locations.IsDone(); }};
  co_await located;
  if (locations.Locations().empty()) {
    engine::Log::Error(std::string("[LevelGenerator] No template with the label \"") + content_keys::kSpawnerLabel +
                       "\"; the board is built without spawners");
    catalogue.Release(locations);
    co_return;
  }
  // Only the first template with the label is used, however many there are. The location handle is
  // needed up to this call and is released right after it.
  engine::ContentHandle load = catalogue.LoadAssetAsync(locations.Locations().front());
  catalogue.Release(locations);
  const engine::WaitUntil loaded{[load] { return load.IsDone(); }};
  co_await loaded;
  if (auto spawners = load.ResultAs<engine::Template>())
    world.Instantiate(*spawners, engine::Vector3{}, engine::Quaternion(), nullptr);
  else
    engine::Log::Error("[LevelGenerator] The spawner template did not load; the board is built without spawners");
  // Reached on success and on failure alike, and only after the template has been instantiated
  // from the result.
  catalogue.Release(load);
}

engine::Routine LevelGenerator::BuildBoard() {
  // 1. The car look, an empty board.
  SetStep(1);
  // SetCarData takes materials and meshes from this record, so it has to be loaded before step 15
  // requests a car.
  if (auto cars = GetCar::Instance()) cars->Set_Car_Data();
  Clear_level();
  co_await Wait(0.1f);

  // 2. The record, the lot and the camera.
  SetStep(2);
  // This call also sets rotateType, which step 17 and the hint walk-through depend on.
  std::optional<LevelData> record = GetLevelData();
  if (!record) co_return;  // logged; the build still ends
  _levelData = std::move(*record);
  // CalculateReward reads _levelData, so the record must have been moved there first.
  if (GameManager::Instance) GameManager::Instance->levelOrChallengeCompleteReward = CalculateReward();
  if (!_levelData.PlaneScale) {
    engine::Log::Error("[LevelGenerator] Level record " + DataPath() +
                       " has no PlaneScale; the level is left without a board");
    co_return;
  }
  const std::size_t carCount = _levelData.CarData.size();
  const std::size_t idCount = _levelData.CarId ? _levelData.CarId->size() : 0;
  // With 12 cars and 10 numbers, the cars at index 10 and 11 get -1 in SetCarData. This is only a
  // warning, and the build goes on.
  if (idCount < carCount)
    engine::Log::Warning("[LevelGenerator] Level record has " + std::to_string(idCount) + " car numbers for " +
                         std::to_string(carCount) + " cars; cars without one get number -1");
  const engine::Vector3 scale = Get_Vector(*_levelData.PlaneScale);
  if (plane) {
    plane->transform().SetLocalScale(scale);
    engine::Vector3 p = plane->transform().position();
    plane->transform().SetPosition({p.x, offSetInY, p.z});
  }
  if (blockPlane) blockPlane->transform().SetLocalScale(scale + engine::Vector3{10, 10, 10});
  if (fenceplane) {
    // Both branches give the same value, as the block plane was just scaled to the lot plus 10. A
    // lot z scale of 12 gives b = 22 and a fence scale of 42 by 32.
    const float b = blockPlane ? blockPlane->transform().localScale().z : scale.z + 10;
    fenceplane->transform().SetLocalScale({b + 20, 1, b + 10});
  }
  Set_Camera(plane ? plane->transform().localScale() : scale);
  // The overlay's zoom is added on top of the fitted view, so this must follow Set_Camera.
  // SetCameraAtEnd repeats the fit later without adding it.
  if (cameraFitter)
    if (auto overlay = LoadingPanelController::Instance()) cameraFitter->horizontalFieldOfView += overlay->zoomSize;
  // The plane's collider may lag behind its new scale, and both Add_Obstacle and Get_PlaneBound
  // read the lot from that collider.
  co_await Wait(0.1f);

  // 3. Walls and inner obstacles.
  SetStep(3);
  RequireKnownChallengeType(ChallengeType());
  if (plane) Add_Obstacle(*plane, _levelData);
  // A stop request also ends this wait, so a spawner that never finishes cannot hold up the
  // shutdown. The check after the wait is needed because either condition may have ended it.
  const engine::WaitUntil obstaclesLoaded{[] { return Loaded<EnvironmentObjectSpawner>() || StopAsked(); }};
  co_await obstaclesLoaded;
  if (BuildStopped()) co_return;

  // 4. The lot bounds and the exit ring.
  SetStep(4);
  // Taken once here and then shared through _bounds by the exit ring, the roads, the scenery and
  // the mirroring. Scaling or moving the plane afterwards would leave them out of step with it.
  _bounds = Get_PlaneBound();
  _pathPoints = board::ExitRing(_bounds, scale.x, scale.z);
  co_await engine::WaitForEndOfFrame{};

  // 5 to 10. The road ring: right, left, top, bottom, exit road, corners.
  _roadWidth = RoadWidth();
  auto roads = RoadController::Instance();
  if (!roads) engine::Log::Warning("[LevelGenerator] No road controller; the level has no road");
  const float rw = _roadWidth;
  const engine::WaitUntil roadLoaded{[] { return Loaded<RoadSpawner>() || StopAsked(); }};
  SetStep(5);
  // The side roads are given their centre line, half a road width outside the lot: maxX 50 and
  // width 30 give x 65.
  if (roads) roads->LeftOrRightRoadAdd(_bounds, _bounds.maxX + rw / 2);
  co_await roadLoaded;
  SetStep(6);
  if (roads) roads->LeftOrRightRoadAdd(_bounds, _bounds.minX - rw / 2);
  co_await roadLoaded;
  SetStep(7);
  // Top and bottom roads are given the higher z edge of a strip one road width deep beside the
  // lot. With width 30, maxZ 80 gives 110 here, while a minZ of -80 is passed unchanged in step 8.
  if (roads) roads->UpOrDownRoadAdd(_bounds, _bounds.maxZ + rw);
  co_await roadLoaded;
  SetStep(8);
  if (roads) roads->UpOrDownRoadAdd(_bounds, _bounds.minZ);
  co_await roadLoaded;
  SetStep(9);
  // The exit road gets the same x as the left road of step 6, so the two line up.
  if (roads) roads->Out_Road(_bounds, _bounds.minX - rw / 2);
  co_await roadLoaded;
  SetStep(10);
  if (roads) roads->Add_Road_Corner(_bounds);
  co_await roadLoaded;
  if (BuildStopped()) co_return;

  // 11 and 12. Street lamps where the scene has them.
  SetStep(11);
  // Without lamps step 12 is not recorded, and _stepFrames goes from 11 straight to 13.
  if (auto lamps = LightController::Instance()) {
    lamps->SetLamp();
    co_await engine::WaitForEndOfFrame{};
    SetStep(12);
  }
  co_await Wait(0.1f);

  // 13. Walking people.
  SetStep(13);
  AddWalkingPeople();
  co_await Wait(0.1f);

  // 14. Scenery.
  SetStep(14);
  PlaceScenery();
  co_await Wait(0.1f);

  // 15. Cars. The car spawner counts as loaded only once every requested car exists and is
  // dressed, so the steps after this wait see every car.
  SetStep(15);
  if (BuildStopped()) co_return;
  SpawnCars();
  const engine::WaitUntil carsMade{[] { return Loaded<CarSpawner>() || StopAsked(); }};
  co_await carsMade;
  if (BuildStopped()) co_return;
  // SpawnCars counts the requests and SetCarData the finished cars, so the difference is the cars
  // that failed: 12 requested and 11 dressed logs "1 of 12".
  if (_carsDressed < _carsRequested)
    engine::Log::Warning("[LevelGenerator] " + std::to_string(_carsRequested - _carsDressed) + " of " +
                         std::to_string(_carsRequested) + " cars could not be made");

  // 16. Every car stands.
  SetStep(16);
  co_await engine::WaitForEndOfFrame{};

  // 17. The turn of a turned level; then the start positions, so that a reset puts every car
  // back where the turned board shows it.
  SetStep(17);
  // Only cars and obstacles are mirrored; roads, people and scenery keep their places.
  if (rotateType == RotateType::Reverse) {
    Reverse_ObjectParents(carObjectParent);
    Reverse_ObjectParents(obstacleObjectParent);
    co_await Wait(0.1f);
  }
  RecordStartPositions();
  _boardBuilt = true;
}

engine::Routine LevelGenerator::FinishBuild() {
  // 18. Static scenery, the targets, the final camera.
  SetStep(18);
  // Merging has to wait for step 17, because the obstacles are combined where they stand and
  // mirroring moves them.
  MarkStatic();
  const Targets targets = TargetsFor(_levelData.ChallengeTimeMultiplier);
  if (GameManager::Instance) {
    // A record whose moves come out at 0 would leave a lot that takes no swipe: one move at least.
    GameManager::Instance->targetMoves = std::max(1, targets.targetMoves);
    GameManager::Instance->targetTime = targets.targetTime;
  }
  // Called after both targets are stored, so a listener that reads them from the game manager sees
  // the new values.
  if (GameManager::playHooks.targetsChanged) GameManager::playHooks.targetsChanged();
  SetCameraAtEnd();
  co_await Wait(0.2f);

  // 19. The level is ready.
  SetStep(19);
  if (GameManager::Instance) GameManager::Instance->Disable_Loading_Panel();
  SetStep(kBuildDone);
  CheckForLevelTutorialAfterBuild();
  // The stored number is raised by one for the message, so 4 is logged as 5; the saturating add
  // avoids overflow at the largest int. Any type other than a boss challenge is logged as a level.
  const bool boss = ChallengeType() == CurrentChallengeType::BossChallenge;
  // Numbered as the won or lost line counts them.
  const int number =
      SaturatingAdd(boss ? CommonGameData::BossChallengeNumber() : CommonGameData::LevelNumber(), 1);
  const std::string what = std::string("[LevelGenerator] ") + (boss ? "Boss challenge " : "Level ") +
                           std::to_string(number);
  if (_boardBuilt)
    engine::Log::Info(what + " is ready");
  else
    engine::Log::Error(what + " was not built: its record was not usable (logged above)");
}

// --- Records -------------------------------------------------------------------------------

std::string LevelGenerator::DataPath() { return ::DataPath(ChallengeType()); }

// Boss challenges are picked by the game manager's current number, all other types by the saved
// level number. The totals 530 and 575 apply only when there is no general data manager. An empty
// result means that the record could not be loaded.
std::optional<LevelData> LevelGenerator::GetLevelData() {
  const CurrentChallengeType type = ChallengeType();
  const auto general = GeneralDataManager::Instance;
  RecordChoice choice;
  if (type == CurrentChallengeType::BossChallenge)
    choice = ChooseBossChallengeRecord(GameManager::Instance ? GameManager::Instance->currentBossChallengeNumber : 0,
                                       general ? general->totalBossChallenge : 530);
  else
    choice = ChooseRecord(type, CommonGameData::LevelNumber(), general ? general->totalLevel : 575);
  // Stored before the load, so it is set even when the record turns out to be unusable.
  rotateType = choice.rotateType;
  return LoadLevelData(engine::ResourceFolder::Of(gameObject().world()), RecordPath(type, choice.index));
}

// Valid only once BuildBoard has stored the record in _levelData. The present reward is handed on
// as an input, 0 without a game manager.
int LevelGenerator::CalculateReward() const {
  const int current = GameManager::Instance ? GameManager::Instance->levelOrChallengeCompleteReward : 0;
  return ::CalculateReward(ChallengeType(), _levelData, CommonGameData::LevelNumber(), current);
}

// --- Cars and containers ------------------------------------------------------------------

void LevelGenerator::SpawnCars() {
  _carsRequested = 0;
  _carsDressed = 0;
  auto spawner = CarSpawner::Instance();
  if (!spawner) return;
  for (std::size_t i = 0; i < _levelData.CarData.size() && !StopAsked(); ++i) {
    ++_carsRequested;
    // The index travels with the request, since SetCarData needs it for the object's name and for
    // finding the car's number in CarId.
    spawner->SpawnCar({static_cast<int>(i), _levelData.CarData[i]});
  }
}

void LevelGenerator::SetCarData(engine::GameObject& car, const CarSpawner::CarDataForSet& data) {
  const CarType type = GetCar::Get_CarType(Get_Vector(data.CarDataNew.Scale));
  auto look = GetCar::Instance();
  // Each part of the look is optional. Without a theme record, or when the mesh does not load, the
  // car keeps what it was spawned with.
  if (look && look->carThemeData()) {
    const engine::ResourceFolder& folder = engine::ResourceFolder::Of(car.world());
    if (auto renderer = car.GetComponent<engine::MeshRenderer>())
      if (auto material = look->GetMaterial(type)) renderer->SetMaterial(MakeCarMaterial(folder, *material));
    if (auto filter = car.GetComponent<engine::MeshFilter>())
      if (auto mesh = folder.Load<engine::Mesh>(look->Get_Mesh(type))) filter->mesh = std::move(mesh);
  }
  car.SetName(std::to_string(data.index));
  car.transform().SetPosition({data.CarDataNew.Position.x, offSetInY, data.CarDataNew.Position.z});
  auto vehicle = car.GetComponent<VehicleController>();
  // The longer side sets the axis: a footprint of 10 in x by 5 in z is Horizontal and is turned by
  // 90 degrees. A square one counts as Verticle and keeps its rotation.
  if (data.CarDataNew.Scale.x > data.CarDataNew.Scale.z) {
    car.transform().SetLocalEulerAngles({0, 90, 0});
    if (vehicle) vehicle->Set_Orientation(VehicleOrientation::Horizontal);
  } else if (vehicle) {
    vehicle->Set_Orientation(VehicleOrientation::Verticle);
  }
  RequireKnownChallengeType(ChallengeType());
  if (vehicle) {
    const auto& ids = _levelData.CarId;
    const auto index = static_cast<std::size_t>(data.index);
    // HintController finds its cars by this number, so it must match the index of a hint step. A
    // missing or too short CarId list gives -1.
    vehicle->carNumber = ids && data.index >= 0 && index < ids->size() ? (*ids)[index] : -1;
  }
  // Counted last, after the look, the position and the number are set, because BuildBoard takes
  // the count as finished cars.
  ++_carsDressed;
}

engine::Transform* LevelGenerator::Get_CarParent() const { return TransformOf(carObjectParent); }

engine::Transform* LevelGenerator::Get_RoadParent() const { return TransformOf(roadParent); }

engine::Vector3 LevelGenerator::Get_Vector(const Float_Vector& point) { return {point.x, point.y, point.z}; }

// Takes the direction from the swipe in progress. Code that moves a car without the player's input
// should pass the swipe itself through the other overload.
void LevelGenerator::Make_Collision_Effect(engine::Vector3 position) {
  Make_Collision_Effect(position, TouchDetectController::Inst ? TouchDetectController::Inst->currentSwipeDirection
                                                              : SwipeDirection::None);
}

void LevelGenerator::Make_Collision_Effect(engine::Vector3 position, SwipeDirection swipe) {
  if (!collisionParticle) return;
  constexpr CollisionEffectDef def = DefaultCollisionEffectDef();
  // A swipe too short to count (None) shows the effect unturned, like Left and Right.
  const bool turned = swipe == SwipeDirection::Up || swipe == SwipeDirection::Down;
  engine::World& world = gameObject().world();
  auto effect = world.Instantiate(*collisionParticle, position,
                                  engine::Quaternion::Euler(0, turned ? def.turnedYaw : 0.0f, 0), &transform());
  // The delayed Destroy ends the effect, so no caller has to keep track of it.
  world.Destroy(*effect, def.lifetimeSeconds);
}

// --- Camera --------------------------------------------------------------------------------

void LevelGenerator::SetCameraAtEnd() {
  if (plane) Set_Camera(plane->transform().localScale());
}

void LevelGenerator::Set_Camera(engine::Vector3 planeScale) {
  if (!cameraFitter) return;
  // The lot from its plane's position and this scale: its collider may not have moved yet.
  const engine::Vector3 centre = plane ? plane->transform().position() : engine::Vector3{};
  // A plane scale of 8 gives a half side of 40, so a lot centred on 0 runs from -40 to 40.
  const float halfX = planeScale.x * 5, halfZ = planeScale.z * 5;  // the plane mesh is 10 by 10
  const board::LotBounds lot{centre.x - halfX, centre.x + halfX, centre.z - halfZ, centre.z + halfZ, 0, 0};
  constexpr BoardCameraFitDef def = DefaultBoardCameraFitDef();
  auto camera = cameraFitter->GetComponent<engine::Camera>();
  // A fitter without a camera component is treated as an upright 9:16 screen.
  const float aspect = camera ? camera->aspect() : 9.0f / 16.0f;
  const BoardCameraFit fit = FitBoardCamera(BoardOutline(lot, RoadWidth(), def), cameraFitter->transform().rotation(),
                                            aspect, screenLayout, def);
  Apply(fit, *cameraFitter);
  _cameraHorizontalFov = fit.horizontalFieldOfView;
}

float LevelGenerator::GetCameraSize() const { return cameraFitter ? cameraFitter->horizontalFieldOfView : 0; }

// --- Board geometry ------------------------------------------------------------------------

board::LotBounds LevelGenerator::Get_PlaneBound() const {
  // Without a plane or its collider this returns default bounds and logs nothing, so the caller
  // cannot tell that case from the result.
  auto collider = plane ? plane->GetComponent<engine::BoxCollider>() : engine::Ref<engine::BoxCollider>();
  return collider ? board::LotBoundsOf(collider->bounds()) : board::LotBounds{};
}

engine::Vector3 LevelGenerator::Get_Barricade_Position() const {
  return barricade ? barricade->transform().position() : engine::Vector3{};
}

int LevelGenerator::Get_Nearest_PathPoint_Index(engine::Vector3 position) const {
  return board::NearestRingIndex(_pathPoints, position);
}

bool LevelGenerator::Is_Near_Boundary_Of_Plane(const board::LotBounds& lot, engine::Vector3 cell) {
  return board::IsNearBoundary(lot, cell.x, cell.z);
}

bool LevelGenerator::Is_Near_Upper_Or_Lower_Line(float minZ, float maxZ, float z) {
  return board::IsNearUpperOrLowerLine(minZ, maxZ, z);
}

// Only requests the pieces; BuildBoard waits for the spawner afterwards. PlaceObstacle decides
// from the cell and the lot whether a piece is a wall or an inner obstacle, and gives its position
// and rotation. Without a collider or a spawner nothing is requested.
void LevelGenerator::Add_Obstacle(const engine::GameObject& lotPlane, const LevelData& data) {
  auto collider = lotPlane.GetComponent<engine::BoxCollider>();
  auto spawner = EnvironmentObjectSpawner::Instance();
  if (!collider || !spawner) return;
  const board::LotBounds lot = board::LotBoundsOf(collider->bounds());
  const engine::Ref<engine::Transform> parent = TransformRef(obstacleObjectParent);
  for (const Float_Vector& cell : data.WallData) {
    if (StopAsked()) return;
    const board::ObstaclePlacement placement = board::PlaceObstacle(lot, cell);
    if (placement.wall)
      spawner->SpawnWall({placement.position, placement.rotation, parent});
    else
      spawner->SpawnedEnvironmentObject({placement.position, placement.rotation, parent});
  }
}

std::vector<Float_Vector> LevelGenerator::Set_According_Single_Path(const std::vector<Float_Vector>& points) {
  return board::OrderSinglePath(points);
}

void LevelGenerator::Add_MovingObstacle(std::vector<Float_Vector> path) {
  auto spawner = CharecterSpawner::Instance();
  if (!spawner) return;
  // The path was taken by value and is moved into the request, so the walker's route does not
  // depend on _levelData staying unchanged.
  spawner->SpawnCharecter(ThemeSavedDataManager::CharecterThemeNumber(),
                          {std::move(path), TransformRef(movingObstacleParent)});
}

void LevelGenerator::AddWalkingPeople() {
  // A single path needs two points or more to be walked; a shorter one is skipped. Its points are
  // put in order first, while the grouped paths below are used as GroupPaths returns them.
  if (_levelData.MovingObstaclePath.size() > 1) Add_MovingObstacle(Set_According_Single_Path(_levelData.MovingObstaclePath));
  std::string problem;
  for (auto& group : board::GroupPaths(_levelData.MovingObstaclePaths, _levelData.MovingObstaclePathsCount, &problem))
    Add_MovingObstacle(std::move(group));
  // Bad path data costs no more than a warning, and the groups that could be formed have been
  // requested by now.
  if (!problem.empty()) engine::Log::Warning("[LevelGenerator] Level record: " + problem);
}

// --- Steps of the build --------------------------------------------------------------------

float LevelGenerator::RoadWidth() const {
  // The fallback of 30 keeps the camera fit and the scenery offsets usable in a scene without a
  // road controller.
  auto roads = RoadController::Instance();
  return roads ? roads->Get_RoadWidth() : 30;
}

void LevelGenerator::PlaceScenery() {
  const board::LotBounds& lot = _bounds;
  const float rw = _roadWidth;
  if (parkingSign) parkingSign->transform().SetPosition({lot.minX, lot.top, lot.maxZ});
  // The side parts sit 90 units outside the lot, at opposite corners: minX -50 puts the left one
  // at x -140, and maxX 50 puts the right one at x 140.
  SetXZ(leftPart, lot.minX - 90, lot.maxZ);
  SetXZ(rightPart, lot.maxX + 90, lot.minZ);
  SetZ(lowerPart, lot.minZ - 150);
  SetZ(upperPart, lot.maxZ + 150);
  // Just beyond the outer corner of the left and top roads: minX -50, maxZ 80 and width 30 give x
  // -82 and z 113.
  if (barricade) barricade->transform().SetPosition({lot.minX - (rw + 2), -6, lot.maxZ + rw + 3});
  Lower_Part_Set_Up(lot.minX - 15);
}

// Puts the two halves half a road width either side of the given x: -65 with width 30 gives -80
// and -50.
void LevelGenerator::Lower_Part_Set_Up(float exitRoadX) {
  SetX(lowerPartLeft, exitRoadX - _roadWidth / 2);
  SetX(lowerPartRight, exitRoadX + _roadWidth / 2);
}

void LevelGenerator::Clear_level() {
  Clear_All_Child(roadParent);
  Clear_All_Child(movingObstacleParent);
  Clear_All_Child(carObjectParent);
  Clear_All_Child(obstacleObjectParent);
}

void LevelGenerator::Clear_All_Child(const engine::Ref<engine::GameObject>& parent) {
  if (!parent) return;
  engine::Transform& container = parent->transform();
  // Counting upwards relies on Destroy leaving the child list as it is during the loop. If
  // children left it at once, the indices would shift and every second child would be missed.
  for (int i = 0; i < container.childCount(); ++i) gameObject().world().Destroy(container.GetChild(i).gameObject());
}

void LevelGenerator::Reverse_level() {
  Reverse_ObjectParents(carObjectParent);
  Reverse_ObjectParents(obstacleObjectParent);
}

// Moves the children one by one and leaves the container in place; their rotations are not
// touched. It needs the _bounds of step 4, as positions are mirrored within the lot.
void LevelGenerator::Reverse_ObjectParents(const engine::Ref<engine::GameObject>& container) {
  if (!container) return;
  engine::Transform& parent = container->transform();
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::Transform& child = parent.GetChild(i);
    child.SetPosition(board::ReversePosition(_bounds, child.position()));
  }
}

void LevelGenerator::RecordStartPositions() {
  for (auto& car : gameObject().world().FindObjectsOfType<VehicleController>()) car->SetStartPos();
}

bool LevelGenerator::IsMoveAble(const engine::GameObject& object) { return object.CompareTag("Moveable"); }

void LevelGenerator::MakeStaticObjects(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& object : objects)
    if (object) _staticObjects.push_back(object);
}

// Gathers the drawn objects of scenery, roads and obstacles and hands them over for merging in one
// go. Cars and walking people are not gathered, as they move during play.
void LevelGenerator::MarkStatic() {
  // The flags say whether the root itself may be included and whether objects tagged "Moveable"
  // are left out. An unset root gives an empty list.
  const auto drawn = [](const engine::Ref<engine::GameObject>& root, bool includeRoot, bool leaveMoveable) {
    std::vector<engine::Ref<engine::GameObject>> found;
    if (!root) return found;
    for (auto& renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      engine::GameObject& object = renderer->gameObject();
      if (!includeRoot && &object == root.Get()) continue;
      if (!renderer->isActiveAndEnabled()) continue;
      if (leaveMoveable && IsMoveAble(object)) continue;
      // Compared by object, so one with several renderers is listed once.
      if (std::find(found.begin(), found.end(), object.SelfRef()) == found.end()) found.push_back(object.SelfRef());
    }
    return found;
  };
  for (const auto* part : {&upperPart, &lowerPart, &leftPart, &rightPart}) MakeStaticObjects(drawn(*part, true, true));
  // The road container itself is left out, and its children are taken without regard to the
  // "Moveable" tag.
  MakeStaticObjects(drawn(roadParent, false, false));
  MakeStaticObjects(drawn(obstacleObjectParent, true, true));
  // Drawn as a few merged meshes from now on; a marked object that moves draws itself again.
  engine::StaticBatching::Of(gameObject().world()).Combine(_staticObjects);
}
