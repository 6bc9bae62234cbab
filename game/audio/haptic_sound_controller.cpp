/*
 * Each pulse, from a member or a static call, ends in Pulse, which checks the vibration setting
 * and then passes the amplitude and frequency of the chosen default strength to the platform
 * haptics.
 */
#include "game/audio/haptic_sound_controller.h"

#include "engine/platform/haptics.h"
#include "game/state/common_game_data.h"

void HapticSoundController::HapticSoundHeavy() { PlayHeavy(); }
void HapticSoundController::HapticSoundMedium() { PlayMedium(); }
void HapticSoundController::HapticSoundLow() { PlayLow(); }

void HapticSoundController::PlayHeavy() { Pulse(DefaultHapticsDef().heavy); }
void HapticSoundController::PlayMedium() { Pulse(DefaultHapticsDef().medium); }
void HapticSoundController::PlayLow() { Pulse(DefaultHapticsDef().low); }

void HapticSoundController::Pulse(const HapticPulseDef& pulse) {
  if (CommonGameData::IsHapticVibrationOn()) engine::Haptics::Play(pulse.amplitude, pulse.frequency);
}
