/*
 * Marks each vehicle that enters the trigger as Exit and, while play is on, may sound its horn and
 * starts the win sequence when the game counts as complete.
 */
#include "game/gameplay/barricade_collider_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/level/level_selection.h"

void BarricadeColliderController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Vehicle")) return;
  const auto car = other.gameObject().GetComponent<VehicleController>();
  // The Exit state doubles as a done mark: a car touching the trigger again neither toots nor is
  // tested for the win twice.
  if (!car || car->_currentCarState == VehicleController::CarState::Exit) return;
  if (GameManager::Instance && GameManager::Instance->isGameStart) {
    // About one car in three toots as it leaves: "CarExit 0" or "CarExit 1".
    if (engine::Random::Range(0, 3) == 0 && SoundManager::inst)
      SoundManager::inst->Play("CarExit " + std::to_string(engine::Random::Range(0, 2)));
    RequireKnownChallengeType(GameManager::Instance->challengeType);
    // Asked before the state changes below, so the check meets this car still unmarked and gets it
    // as an argument.
    if (GamePlayManager::Is_GameComplete(*car)) StartRoutine(GamePlayManager::LevelComplete());
  }
  car->_currentCarState = VehicleController::CarState::Exit;
}
