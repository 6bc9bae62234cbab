#include "game/gameplay/level_generator.h"

#include "engine/core/log.h"
#include "game/state/common_game_data.h"
#include "game/state/game_manager.h"

void LevelGenerator::Start() { StartRoutine(Build()); }

engine::Routine LevelGenerator::Build() {
  co_await engine::NextFrame{};
  engine::Log::Info("[LevelGenerator] Level " + std::to_string(CommonGameData::LevelNumber() + 1) + " is ready");
  if (GameManager::Instance) GameManager::Instance->Disable_Loading_Panel();
}
