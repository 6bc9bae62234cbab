#pragma once
// Builds the board of the level in play when its environment scene loads: reads the level
// record, scales the lot, fits the camera, asks the spawners for walls and obstacles, roads,
// walking people and cars, lays out lamps and scenery, turns a turned level and finally
// hides the loading overlay. Also dresses every car the car spawner hands back and keeps
// the exit ring.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/math/vector.h"
#include "engine/render/camera_fitter.h"
#include "game/gameplay/gameplay_screen_layout.h"
#include "game/level/board_geometry.h"
#include "game/level/level_data.h"
#include "game/level/unblock_car_challenge.h"
#include "game/spawners/car_spawner.h"
#include "game/base/singleton_component.h"

class VehicleController;

class LevelGenerator : public SingletonComponent<LevelGenerator> {
 public:
  // --- Set in the scene
  engine::Ref<engine::CameraFitter> cameraFitter;  // the play camera's fitter
  engine::Ref<engine::GameObject> plane;           // the lot plane, with a box collider
  engine::Ref<engine::GameObject> parkingSign, blockPlane, fenceplane, leftPart, rightPart, upperPart, barricade,
      lowerPart, lowerPartLeft, lowerPartRight;
  std::shared_ptr<engine::Template> collisionParticle;  // the bump effect

  // The live cars of the level, in the order they started.
  std::vector<engine::Ref<VehicleController>> vehicleControllers;

  // --- Containers of spawned objects, set in the scene
  engine::Ref<engine::GameObject> obstacleObjectParent;
  engine::Ref<engine::GameObject> carObjectParent;
  engine::Ref<engine::GameObject> movingObstacleParent;
  engine::Ref<engine::GameObject> roadParent;

  LevelData _levelData;                // the record being played
  UnblockCarChallengeData _UnblockCarChallengeData;  // the hint walk-through's record; nothing in the game sets it

  static constexpr float HalfUnit = 5, FullUnit = 10, OneAndHalfUnit = 15;
  RotateType rotateType = RotateType::Reverse;  // set by GetLevelData before use
  bool isTutorial = false;
  bool isHintTutorial = false;

  // Scale of the build's fixed waits; benchmarks and tools set 0 to run them as single frames.
  float buildWaitScale = 1;

  // --- The build
  // The build routine; started once, when the builder starts.
  engine::Routine Generate_Level();
  // The step the build has reached: 0 to 19, 20 once it has ended.
  int BuildStep() const { return _buildStep; }
  bool IsBuilt() const { return _buildStep == kBuildDone; }
  static constexpr int kBuildDone = 20;
  // Each step as it began, with the world's frame count then; for tests and tools.
  struct StepFrame {
    int step;
    std::uint64_t frame;
  };
  const std::vector<StepFrame>& StepFrames() const { return _stepFrames; }

  // --- Records
  // "Data/LevelData/Level" or "Data/BossChallengeData/BossChallenge" by the challenge type.
  static std::string DataPath();
  // The record of the level in play (also sets rotateType); empty, logged, when unreadable.
  std::optional<LevelData> GetLevelData();
  int CalculateReward() const;

  // --- Cars and containers
  // Dresses a car the car spawner has just made: material and mesh of its type, its name is
  // the record index, it stands at the record's x and z at height -4, a car wider than long
  // is turned to (0, 90, 0) and Horizontal, and it gets its number from CarId.
  void SetCarData(engine::GameObject& car, const CarSpawner::CarDataForSet& data);
  // The containers' transforms; nullptr when unset or gone (the scene's root is used then).
  engine::Transform* Get_CarParent() const;
  engine::Transform* Get_RoadParent() const;
  // (x, y, z) of a record's point.
  static engine::Vector3 Get_Vector(const Float_Vector& point);
  static Float_Vector Get_FloatVector(engine::Vector3 point) { return {point.x, point.y, point.z}; }

  // The bump particle at a position, turned for Up and Down swipes, gone after a while
  // (CollisionEffectDef); the first form turns it by the swipe input's current direction.
  void Make_Collision_Effect(engine::Vector3 position);
  void Make_Collision_Effect(engine::Vector3 position, SwipeDirection swipe);

  // --- Tutorials (the messages "CheckForLevelTutorial" and "UnlockCarRemoveHint" reach them)
  // The first level of ordinary play: isTutorial and the tutorial on this object, once.
  void CheckForLevelTutorial();
  // The first unblock challenge whose walk-through was never shown: UnlockCarGive_Hint.
  void CheckForUnlockChallengeTutorial();
  // Every car back to its start, hint mode on, the walk-through marked shown and started.
  void UnlockCarGive_Hint();
  // Ends the hint walk-through, if one runs.
  void UnlockCarRemoveHint();

  // --- Camera
  // Where the gameplay screen's bars are; the board is fitted between them.
  GamePlayScreenLayout screenLayout = DefaultGamePlayScreenLayout();
  void SetCameraAtEnd();
  // Fits the camera to the ring road and barrier about a lot of this scale (board_camera_fit.h).
  void Set_Camera(engine::Vector3 planeScale);
  float GetCameraSize() const;
  float GetDefaultCameraPosForLevel() const { return _cameraHorizontalFov; }

  // --- Board geometry
  board::LotBounds Get_PlaneBound() const;
  engine::Vector3 Get_Barricade_Position() const;
  const std::vector<engine::Vector3>& Get_PathPoints() const { return _pathPoints; }
  int Get_Nearest_PathPoint_Index(engine::Vector3 position) const;
  void Add_Obstacle(const engine::GameObject& lotPlane, const LevelData& data);
  static bool Is_Near_Boundary_Of_Plane(const board::LotBounds& lot, engine::Vector3 cell);
  static bool Is_Near_Upper_Or_Lower_Line(float minZ, float maxZ, float z);
  static std::vector<Float_Vector> Set_According_Single_Path(const std::vector<Float_Vector>& points);
  void Add_MovingObstacle(std::vector<Float_Vector> path);

  // --- Steps of the build
  void Clear_level();
  void Clear_All_Child(const engine::Ref<engine::GameObject>& parent);
  void Reverse_level();
  void Reverse_ObjectParents(const engine::Ref<engine::GameObject>& container);
  void MakeStaticObjects(const std::vector<engine::Ref<engine::GameObject>>& objects);
  static bool IsMoveAble(const engine::GameObject& object);
  void Lower_Part_Set_Up(float exitRoadX);
  // The objects marked static by the build, in marking order.
  const std::vector<engine::Ref<engine::GameObject>>& StaticObjects() const { return _staticObjects; }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  // A gameplay screen shown before this builder existed (a reload into play) asked the one
  // being unloaded; the build's end asks again.
  void CheckForLevelTutorialAfterBuild();
  engine::Routine LoadSpawners();
  engine::Routine BuildBoard();
  engine::Routine FinishBuild();
  void AddWalkingPeople();
  void PlaceScenery();
  void SpawnCars();
  void RecordStartPositions();
  void MarkStatic();
  engine::WaitForSeconds Wait(float seconds) const { return {seconds * buildWaitScale}; }
  float RoadWidth() const;
  void SetStep(int step);
  // True, logged once, when a stop was requested: the build ends where it is.
  bool BuildStopped();

  std::vector<engine::Vector3> _pathPoints;
  float _cameraHorizontalFov = 15;
  const float offSetInY = board::kOffSetInY;
  static constexpr float CheckDistance = board::kCheckDistance;

  board::LotBounds _bounds;  // read once in step 4
  float _roadWidth = 30;     // read once in step 5
  int _buildStep = 0;
  bool _stopLogged = false;
  bool _boardBuilt = false;  // the board steps ran to their end (the record was read and passed)
  std::vector<StepFrame> _stepFrames;
  int _carsRequested = 0;
  int _carsDressed = 0;
  std::vector<engine::Ref<engine::GameObject>> _staticObjects;
};
