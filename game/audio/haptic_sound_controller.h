#pragma once
// Heavy, medium and light haptic pulses, silent while the vibration setting is off.
// The setting is read from the preferences at every pulse.
#include "game/base/singleton_component.h"

class HapticSoundController : public SingletonComponent<HapticSoundController> {
 public:
  // Amplitude 1.0, frequency 1.0.
  void HapticSoundHeavy();
  // Amplitude 0.5, frequency 1.0: a car bumping in the lot.
  void HapticSoundMedium();
  // Amplitude 0.2, frequency 1.0.
  void HapticSoundLow();

  // The same pulses for callers that may run with no controller in the loaded scenes
  // (Instance() is then empty): the pulse needs no state of the component.
  static void PlayHeavy();
  static void PlayMedium();
  static void PlayLow();

  static constexpr float kHeavyAmplitude = 1.0f;
  static constexpr float kMediumAmplitude = 0.5f;
  static constexpr float kLowAmplitude = 0.2f;
  static constexpr float kFrequency = 1.0f;

 private:
  static void Pulse(float amplitude);
};
