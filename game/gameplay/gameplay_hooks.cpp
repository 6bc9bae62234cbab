/*
 * Fills the callback slots of GameManager and the spawners with functions that reach the level in
 * play, so those callers get at gameplay through the slots. The functions capture nothing and look
 * up the level, screen or input when called, so they follow a scene reload without being installed
 * again. When the object they need is absent they return null or do nothing. InstallGameplayHooks
 * has to run before the first call that relies on these answers.
 */
#include "game/gameplay/gameplay_hooks.h"

#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/gameplay/road_controller.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/spawners/car_spawner.h"
#include "game/spawners/charecter_spawner.h"
#include "game/spawners/road_spawner.h"

namespace {
// Cars not OnField are removed, while those on the field are only stopped and stay in place. The
// loop walks a copy of the car list and destroys objects only afterwards, so changes to the
// level's own list cannot disturb it.
void StopCarsForGameOver() {
  const engine::Ref<LevelGenerator> play = LevelGenerator::Instance();
  if (!play) return;
  std::vector<engine::Ref<engine::GameObject>> leaving;
  const auto cars = play->vehicleControllers;
  for (const auto& car : cars) {
    if (!car) continue;
    if (car->_currentCarState != VehicleController::CarState::OnField) leaving.push_back(car->gameObject().SelfRef());
    car->StopInFieldMovement();
  }
  for (auto& object : leaving)
    if (object) object->world().Destroy(*object);
}
}  // namespace

void InstallGameplayHooks() {
  PlayHooks& hooks = GameManager::playHooks;
  hooks.currentPlay = [] { return engine::Ref<engine::Object>(LevelGenerator::Instance()); };
  hooks.dropSelectedCar = [] {
    // Lets go of the reference only; the car itself stays in the level.
    if (TouchDetectController::Inst) TouchDetectController::Inst->_clickedObject.Reset();
  };
  hooks.stopCarsForGameOver = StopCarsForGameOver;
  hooks.resetLevel = [] { GamePlayManager::Reset_Level(); };
  hooks.targetsChanged = [] {
    if (auto screen = GamePlayController::Instance()) screen->gameObject().SendMessage("Set_Move_Time_Data");
  };
  hooks.gamePlayBackKey = [] {
    if (auto screen = GamePlayController::Instance()) screen->OnEscape();
  };
  hooks.cameraAtEnd = [] {
    if (auto builder = LevelGenerator::Instance()) builder->SetCameraAtEnd();
  };

  CarSpawner::carParent = []() -> engine::Transform* {
    auto builder = LevelGenerator::Instance();
    return builder ? builder->Get_CarParent() : nullptr;
  };
  CarSpawner::setUpCar = [](engine::GameObject& car, const CarSpawner::CarDataForSet& data) {
    if (auto builder = LevelGenerator::Instance()) builder->SetCarData(car, data);
  };
  RoadSpawner::roadParent = []() -> engine::Transform* {
    auto builder = LevelGenerator::Instance();
    return builder ? builder->Get_RoadParent() : nullptr;
  };
  RoadSpawner::roadMaterial = []() -> std::shared_ptr<engine::Material> {
    auto roads = RoadController::Instance();
    return roads ? roads->GetMaterial() : nullptr;
  };
  CharecterSpawner::setUpCharecter = [](engine::GameObject& person, const CharecterSpawner::CharecterData& data) {
    // A person without a MovingObstacleController gets no path and is left as spawned.
    if (auto walker = person.GetComponent<MovingObstacleController>()) walker->Set_Path(data.pathData);
  };
}
