#pragma once
// Shared by the play benchmarks: the whole game headless on the simulated 60 Hz clock with a
// fresh memory store and no renderer, the solver's swipes for a record, and what a car is
// doing now.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/scenes/game_scenes.h"
#include "tools/levelgen/board.h"
#include "tools/levelgen/solver.h"

namespace play_bench {

// A fresh store, a fixed random seed and a quiet log; the world is not started yet.
inline std::unique_ptr<engine::World> NewGameWorld(std::uint32_t seed = 20261226) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Random::Seed(seed);
  engine::Prefs::Install(std::make_shared<engine::MemoryPrefStore>());
  auto world = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
  engine::ResourceFolder::Of(*world).SetRoot(RINGROAD_ASSETS_DIR);
  RegisterGameScenes(*world);
  return world;
}

// The solver's least sequence for a record; empty when the record does not map or is not solved.
inline std::optional<std::vector<levelgen::SolverMove>> SolverMoves(const LevelData& record) {
  const std::optional<levelgen::Board> board = levelgen::BoardFromRecord(record);
  if (!board) return std::nullopt;
  levelgen::Solution solution = levelgen::Solve(*board);
  if (solution.status != levelgen::Solution::Status::Solved) return std::nullopt;
  return std::move(solution.moves);
}

// The car made from record index `index`; empty when it is gone.
inline engine::Ref<VehicleController> CarOfRecord(int index) {
  auto builder = LevelGenerator::Instance();
  if (!builder || !builder->carObjectParent) return {};
  engine::Transform* found = builder->carObjectParent->transform().Find(std::to_string(index));
  return found ? found->gameObject().GetComponent<VehicleController>() : engine::Ref<VehicleController>{};
}

// What the cars do now: slide (or shake after a bump) in the lot, wait at the road-entry gate,
// drive the exit ring.
struct Motion {
  int sliding = 0;
  int waiting = 0;
  int driving = 0;
  int live = 0;
  int moving() const { return sliding + waiting + driving; }
};
inline Motion CountMotion() {
  Motion motion;
  auto builder = LevelGenerator::Instance();
  if (!builder) return motion;
  for (const auto& car : builder->vehicleControllers) {
    if (!car) continue;
    ++motion.live;
    if (car->Is_Moving_In_Field())
      ++motion.sliding;
    else if (car->Get_Current_CarState() == VehicleController::CarState::OnPath)
      ++motion.waiting;
    else if (car->Get_Current_CarState() == VehicleController::CarState::Exit)
      ++motion.driving;
  }
  return motion;
}


}  // namespace play_bench
