/*
 * Sends haptic pulses of three strengths: the instance methods forward to the static ones, which
 * all go through Pulse, the one place where the vibration setting is checked.
 */
#include "game/audio/haptic_sound_controller.h"

#include "engine/platform/haptics.h"
#include "game/state/common_game_data.h"

void HapticSoundController::HapticSoundHeavy() { PlayHeavy(); }
void HapticSoundController::HapticSoundMedium() { PlayMedium(); }
void HapticSoundController::HapticSoundLow() { PlayLow(); }

void HapticSoundController::PlayHeavy() { Pulse(kHeavyAmplitude); }
void HapticSoundController::PlayMedium() { Pulse(kMediumAmplitude); }
void HapticSoundController::PlayLow() { Pulse(kLowAmplitude); }

void HapticSoundController::Pulse(float amplitude) {
  if (CommonGameData::IsHapticVibrationOn()) engine::Haptics::Play(amplitude, kFrequency);
}
