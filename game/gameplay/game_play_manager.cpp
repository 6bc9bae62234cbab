// The rules of the level in play: which swipes move a car, moves left, the button gate, the
// exit drive along the ring and out through the barrier, the win and the reloads.
#include "game/gameplay/game_play_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_controller.h"
#include "game/gameplay/barricade_arm_movement.h"
#include "game/gameplay/exit_drive_def.h"
#include "game/gameplay/first_level_tutorial.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/road_controller.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/level/board_geometry.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"

using engine::Vector3;

namespace {

constexpr ExitDriveDef kDrive = DefaultExitDriveDef();

// With no swipe input the direction is None: Get_OffSet then gives zero and Set_TargetPos_X_Or_Z
// returns its target unchanged.
SwipeDirection CurrentSwipe() {
  return TouchDetectController::Inst ? TouchDetectController::Inst->currentSwipeDirection : SwipeDirection::None;
}

// Left and right need a Horizontal car, up and down a Verticle one; None fits neither, so it is
// never counted as a move.
bool AlongCarAxis(const VehicleController& car, SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left:
    case SwipeDirection::Right: return car.Get_CurrentOrientation() == VehicleOrientation::Horizontal;
    case SwipeDirection::Up:
    case SwipeDirection::Down: return car.Get_CurrentOrientation() == VehicleOrientation::Verticle;
    case SwipeDirection::None: break;
  }
  return false;
}

// The ring points from the start point to the end of the exit road; the whole ring when no
// point qualifies as the start.
std::vector<Vector3> ExitPath(const std::vector<Vector3>& ring, Vector3 carPosition, SwipeDirection swipe) {
  // The -1 for no match is raised to 0. With 10 points and a start of 4 the path is the last 6; an
  // empty ring gives an empty path, which Exit_Car handles.
  const int start = std::max(0, GamePlayManager::Get_Exit_Start_Index(ring, carPosition, swipe));
  return {ring.begin() + start, ring.end()};
}

bool PopupOpen(GeneralDataManager::Popup popup) {
  if (!GeneralDataManager::Instance) return false;
  const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
  return std::find(list.begin(), list.end(), popup) != list.end();
}

GeneralDataManager::Popup WinPopup(CurrentChallengeType type) {
  switch (type) {
    case CurrentChallengeType::Level: return GeneralDataManager::Popup::LevelCompleteCoinReward;
    case CurrentChallengeType::BossChallenge: return GeneralDataManager::Popup::BossChallengeComplete;
  }
  throw std::out_of_range("CurrentChallengeType " + std::to_string(static_cast<int>(type)));
}

// Loads the selected environment's scene into play; then runs the after-load step.
void ReloadIntoPlay(std::function<void()> afterLoad) {
  auto controller = SceneController::Instance;
  if (!controller) return;
  controller->LoadScene(SceneController::SelectedEnvironmentScene(), nullptr, [afterLoad] {
    if (!GameManager::Instance) return;
    GameManager::Instance->HideAllPopUp();
    // A reset from play still has its gameplay screen up: it goes, counters and all, and a
    // new one starts with the new attempt.
    GameManager::Instance->Hide_Screen();
    GameManager::Instance->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
    if (afterLoad) afterLoad();
  });
}

}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------

void GamePlayManager::Start() {
  if (!GameManager::Instance) return;
  GameManager::Instance->movesUsed = 0;
  GameManager::Instance->playSeconds = 0;
}

void GamePlayManager::Update() {
  // LevelComplete clears isGameStart, so the delay before the win popup adds no play time.
  if (GameManager::Instance && GameManager::Instance->isGameStart)
    GameManager::Instance->playSeconds += gameObject().world().deltaTime();
}

// --- Move rules --------------------------------------------------------------------------

void GamePlayManager::MoveVehicle(VehicleController& car, SwipeDirection swipe) {
  // Exit_Car reads this direction later to pick the side of the ring, so it is set before the car
  // gets its target.
  car.Set_Last_SwipeDirection(swipe);
  if (!AlongCarAxis(car, swipe)) return;  // across the car's axis: no move, none counted
  car.Set_Target();
  if (GameManager::Instance) ++GameManager::Instance->movesUsed;
  if (auto screen = GamePlayController::Instance()) screen->Check_Move_And_Time();
}

Vector3 GamePlayManager::Get_Direction_Vector(SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left: return {-1, 0, 0};
    case SwipeDirection::Right: return {1, 0, 0};
    case SwipeDirection::Up: return {0, 0, 1};
    case SwipeDirection::Down: return {0, 0, -1};
    case SwipeDirection::None: break;
  }
  return {};
}

// The sign is opposite to Get_Direction_Vector: with a half length of 5, Left gives +5 on x and Up
// gives -5 on z. A value outside the enumeration throws.
Vector3 GamePlayManager::Get_OffSet(float halfLength) {
  const SwipeDirection swipe = CurrentSwipe();
  switch (swipe) {
    case SwipeDirection::Left: return {halfLength, 0, 0};
    case SwipeDirection::Right: return {-halfLength, 0, 0};
    case SwipeDirection::Up: return {0, 0, -halfLength};
    case SwipeDirection::Down: return {0, 0, halfLength};
    case SwipeDirection::None: return {};
  }
  throw std::out_of_range("SwipeDirection " + std::to_string(static_cast<int>(swipe)));
}

// Takes only the coordinate along the swipe from the target, so the car keeps its lane and height.
// With target (8, 1, 3) and the car at (2, 0, 5), Right gives (8, 0, 5) and Up gives (2, 0, 3).
Vector3 GamePlayManager::Set_TargetPos_X_Or_Z(Vector3 target, Vector3 carPosition) {
  switch (CurrentSwipe()) {
    case SwipeDirection::Left:
    case SwipeDirection::Right: return {target.x, carPosition.y, carPosition.z};
    case SwipeDirection::Up:
    case SwipeDirection::Down: return {carPosition.x, carPosition.y, target.z};
    case SwipeDirection::None: break;
  }
  return target;
}

// At the fallback speed of 200, a distance of 100 takes 0.5 seconds, so short and long moves keep
// the same pace.
float GamePlayManager::Calculate_InParking_Speed(float distance) {
  return distance / (GameManager::Instance ? GameManager::Instance->inParkingSpeed : 200.0f);
}

// The time follows the number of points, not the distance between them: at the fallback of 18, 36
// points take 2 seconds.
float GamePlayManager::Calculate_Speed_ExitPath(int pointCount) {
  return static_cast<float>(pointCount) / (GameManager::Instance ? GameManager::Instance->mainPathSpeed : 18.0f);
}

// Levels up to and including startMoveInLevel have no move limit: with the fallback of 50, level
// 50 is free and level 51 needs targetMoves above zero. A boss challenge needs moves left whatever
// the level number. Without a GameManager, levels past 50 give false.
bool GamePlayManager::Is_Move_Available() {
  const auto game = GameManager::Instance;
  const CurrentChallengeType type = game ? game->challengeType : CurrentChallengeType::Level;
  const int unlimitedUpTo = game ? game->startMoveInLevel : 50;
  if (type == CurrentChallengeType::Level && CommonGameData::LevelNumber() <= unlimitedUpTo) return true;
  return game && game->targetMoves > 0;
}

// At least one car must still stand OnField, so the gate shuts once the last one has left the
// field. An empty list gives false as well, and null entries are passed over.
bool GamePlayManager::CanPressAnyButtonIn_GamePlay() {
  const auto builder = LevelGenerator::Instance();
  if (!builder || builder->isTutorial || !Is_Move_Available()) return false;
  const auto& cars = builder->vehicleControllers;
  return std::any_of(cars.begin(), cars.end(), [](const engine::Ref<VehicleController>& car) {
    return car && car->_currentCarState == VehicleController::CarState::OnField;
  });
}

// --- Exit drive --------------------------------------------------------------------------

void GamePlayManager::Start_Exit_Car(VehicleController& car, bool reversing) {
  StartRoutine(Exit_Car(car.SelfAs<VehicleController>(), reversing));
}

engine::Routine GamePlayManager::Exit_Car(engine::Ref<VehicleController> car, bool reversing) {
  if (!car) co_return;
  if (const auto builder = LevelGenerator::Instance(); builder && builder->isTutorial)
    if (auto tutorial = GetComponent<FirstLevelTutorial>()) tutorial->IncreaseCarNumber();
  // A running shake also drives the car's position and would pull against the moves below.
  if (car->shakeTween.IsActive()) car->shakeTween.Kill(false);
  // Read once before the first wait, so the whole drive keeps to one side of the ring even if the
  // car's last swipe changes meanwhile.
  const SwipeDirection swipe = car->Get_Last_SwipeDirection();

  // Onto the road's centre line. Every tween of the drive is tied to the car: it dies with it.
  // Each step starts where the one before ends, also when a wait ends a frame before its move.
  engine::Tween onto = engine::Tween::Move(
      car->transform(), Road_Center_Position_For_Car(car->transform().position(), swipe), kDrive.roadCentreSeconds);
  onto.SetTarget(car);
  co_await engine::WaitForSeconds{kDrive.roadCentreWait};
  // The car can be destroyed during a wait, so the reference is tested again before the car is
  // touched.
  if (!car) co_return;
  if (onto.IsActive()) onto.Complete();

  // The turn and the move run side by side over the same seconds, so the car swings round the
  // corner and one wait covers both. The move is measured from the centre line, so this has to
  // come after onto has ended.
  if (reversing) {
    engine::Transform& body = car->transform();
    engine::Tween turn = engine::Tween::Rotate(body, Vector3{0, Rotate_To(swipe), 0}, kDrive.turnSeconds);
    turn.SetTarget(car);
    engine::Tween back = engine::Tween::Move(
        body, Reverse_Move_Turn_Pos(body.position(), swipe, car->Get_Half_Length()), kDrive.turnSeconds);
    back.SetTarget(car);
    co_await engine::WaitForSeconds{kDrive.turnWait};
    if (!car) co_return;
    if (turn.IsActive()) turn.Complete();
    if (back.IsActive()) back.Complete();
  }

  const auto builder = LevelGenerator::Instance();
  // Looked up only after the turn, because the start point depends on where the car stands now.
  const std::vector<Vector3> path =
      builder ? ExitPath(builder->Get_PathPoints(), car->transform().position(), swipe) : std::vector<Vector3>{};
  car->Enable_Trail();
  if (path.empty()) {  // no ring to drive: the car has left
    car->Destroy_Car();
    co_return;
  }
  const engine::Ref<GamePlayManager> self = SelfAs<GamePlayManager>();
  // The routine ends once this tween is set up, and the callbacks carry the rest of the drive.
  // Fixed updates tie the barrier check to the physics step. The captured references let the
  // callbacks do nothing when the manager or the car is gone.
  engine::Tween::Path(car->transform(), path, Calculate_Speed_ExitPath(static_cast<int>(path.size())),
                      engine::PathType::Linear, kDrive.lookAhead)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::UpdateType::Fixed)
      .SetTarget(car)
      .OnUpdate([self, car] {
        if (self && car) self->Check_Barricade_Arm(car->transform().position());
      })
      .OnComplete([car] {
        if (car) car->Destroy_Car();
      });
}

// The step counts from where the car stands, not from the road: Right at x = 10 ends at 10 plus
// roadCentreStep.
Vector3 GamePlayManager::Road_Center_Position_For_Car(Vector3 position, SwipeDirection swipe) {
  const float step = kDrive.roadCentreStep;
  switch (swipe) {
    case SwipeDirection::Left: return {position.x - step, position.y, position.z};
    case SwipeDirection::Right: return {position.x + step, position.y, position.z};
    case SwipeDirection::Up: return {position.x, position.y, position.z + step};
    case SwipeDirection::Down: return {position.x, position.y, position.z - step};
    case SwipeDirection::None: break;
  }
  return position;
}

// Moves by b along the swipe and by b sideways, against the way the car then follows the ring. For
// Left with b = 4, (0, 0, 0) becomes (-4, 0, -4).
Vector3 GamePlayManager::Reverse_Move_Turn_Pos(Vector3 position, SwipeDirection swipe, float halfLength) {
  const float b = halfLength - kDrive.turnInset;
  switch (swipe) {
    case SwipeDirection::Left: return {position.x - b, position.y, position.z - b};
    case SwipeDirection::Right: return {position.x + b, position.y, position.z + b};
    case SwipeDirection::Up: return {position.x - b, position.y, position.z + b};
    case SwipeDirection::Down: return {position.x + b, position.y, position.z - b};
    case SwipeDirection::None: break;
  }
  return position;
}

// Used for a reversing car only; one that leaves forwards gets no turn before the ring drive.
float GamePlayManager::Rotate_To(SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left: return 0;
    case SwipeDirection::Right: return 180;
    case SwipeDirection::Up: return 90;
    case SwipeDirection::Down: return -90;
    case SwipeDirection::None: break;
  }
  return 0;
}

// True rules the point out as a start, because it lies ahead on the side being joined. After Left
// with the car at z = 5, a point at z = 6 is ruled out while z = 5 and z = 4 stay. None rules out
// every point.
bool GamePlayManager::Check_Behind_Point(Vector3 point, Vector3 carPosition, SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left: return point.z > carPosition.z;
    case SwipeDirection::Right: return point.z < carPosition.z;
    case SwipeDirection::Up: return point.x > carPosition.x;
    case SwipeDirection::Down: return point.x < carPosition.x;
    case SwipeDirection::None: break;
  }
  return true;
}

int GamePlayManager::Get_Exit_Start_Index(const std::vector<Vector3>& ring, Vector3 carPosition, SwipeDirection swipe) {
  // Starting at the reach lets one comparison serve as both the limit and the search for the
  // nearest. Take Left, a reach above 8, the car at the origin and points at x = 0 with z of 5, -8
  // and -2: the first is ruled out, -8 is taken, then -2 replaces it, giving index 2.
  float best = kDrive.startPointReach;
  const Vector3* start = nullptr;
  for (const Vector3& point : ring) {
    if (Check_Behind_Point(point, carPosition, swipe)) continue;
    const float distance = Vector3::Distance(point, carPosition);
    if (distance < best) {
      best = distance;
      start = &point;
    }
  }
  if (!start) return -1;
  return static_cast<int>(std::find(ring.begin(), ring.end(), *start) - ring.begin());
}

void GamePlayManager::Check_Barricade_Arm(Vector3 carPosition) {
  // Every leaving car asks at every physics step: plain pointers, no references to count.
  const LevelGenerator* builder = LevelGenerator::Current();
  BarricadeArmMovement* arm = BarricadeArmMovement::Current();
  if (!builder || !arm) return;
  const Vector3 barrier = builder->Get_Barricade_Position();
  const RoadController* roads = RoadController::Current();
  const float roadWidth = roads ? roads->Get_RoadWidth() : 30;
  // Only a car near the barrier in x may work the arm: with the fallback width of 30, within 15
  // units plus the margin on either side. There a smaller z than the barrier's opens the arm and a
  // larger one closes it; at an equal z neither call is made.
  if (std::abs(carPosition.x - barrier.x) > roadWidth / 2 + kDrive.barrierWindowMargin) return;
  if (carPosition.z < barrier.z)
    arm->OpenBarricade();
  else if (carPosition.z > barrier.z)
    arm->Close_Barricade();
}

// --- Level end ---------------------------------------------------------------------------

bool GamePlayManager::Is_GameComplete(const VehicleController& car) {
  const auto builder = LevelGenerator::Instance();
  if (!builder) return true;
  const auto& cars = builder->vehicleControllers;
  // The car passed in counts as gone whatever its state. With two others at Exit the result is
  // true even if this car is still OnPath, while one other car OnField makes it false. Null
  // entries and an empty list do not hold up the win.
  return std::all_of(cars.begin(), cars.end(), [&car](const engine::Ref<VehicleController>& other) {
    return !other || other.Get() == &car || other->_currentCarState == VehicleController::CarState::Exit;
  });
}

engine::Routine GamePlayManager::LevelComplete() {
  if (PopupOpen(GeneralDataManager::Popup::LevelCompleteCoinReward) || !GameManager::Instance) co_return;
  GameManager::Instance->isGameStart = false;
  GameManager::Instance->Stop_Car_Sounds();
  engine::Log::Info("[GamePlayManager] " + GameManager::Instance->LevelResultLine(true));
  co_await engine::WaitForSeconds{kDrive.levelCompleteDelay};
  // Looked up again because the GameManager may have gone during the wait.
  const auto game = GameManager::Instance;
  if (!game) co_return;
  if (SoundManager::inst) SoundManager::inst->Play("LevelComplete");
  game->Show_Popup(WinPopup(game->challengeType), true);
  game->Hide_Screen();
}

void GamePlayManager::Reset_Level() { ReloadIntoPlay(nullptr); }

void GamePlayManager::Next_Level() {
  // Raised before the reload, so the new scene finds the next level's number.
  CommonGameData::IncreaseLevelNumber();
  ReloadIntoPlay([] {
    if (auto screen = GamePlayController::Instance()) screen->Reset_Level();
  });
}

void GamePlayManager::ResetLevelInGamePlay(engine::World& world) {
  // Puts the cars of the given world back without loading a scene; movesUsed and playSeconds are
  // not changed here.
  for (auto& car : world.FindObjectsOfType<VehicleController>())
    if (car) car->SetVehicleAtDefaultPos();
}

Vector3 GamePlayManager::Get_Reverse_Position(Vector3 point) {
  const auto builder = LevelGenerator::Instance();
  return builder ? board::ReversePosition(builder->Get_PlaneBound(), point) : point;
}
