#include "game/gameplay/level_generator.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/state/common_game_data.h"
#include "game/state/game_manager.h"

namespace {
constexpr float kOffSetInY = -4;  // height of cars and obstacles

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* alive = object.Get();
  return alive ? &alive->transform() : nullptr;
}
}  // namespace

void LevelGenerator::Start() { StartRoutine(Build()); }

engine::Routine LevelGenerator::Build() {
  co_await engine::NextFrame{};
  engine::Log::Info("[LevelGenerator] Level " + std::to_string(CommonGameData::LevelNumber() + 1) + " is ready");
  if (GameManager::Instance) GameManager::Instance->Disable_Loading_Panel();
}

engine::Transform* LevelGenerator::Get_CarParent() const { return TransformOf(carObjectParent); }

engine::Transform* LevelGenerator::Get_RoadParent() const { return TransformOf(roadParent); }

engine::Vector3 LevelGenerator::Get_Vector(const Float_Vector& point) { return {point.x, point.y, point.z}; }

void LevelGenerator::SetCarData(engine::GameObject& car, const CarSpawner::CarDataForSet& data) {
  car.SetName(std::to_string(data.index));
  car.transform().SetPosition({data.CarDataNew.Position.x, kOffSetInY, data.CarDataNew.Position.z});
  if (data.CarDataNew.Scale.x > data.CarDataNew.Scale.z) car.transform().SetLocalEulerAngles({0, 90, 0});
}
