#pragma once
// Heavy, medium and light haptic pulses, silent while the vibration setting is off.
// The setting is read from the preferences at every pulse.
#include "game/audio/haptics_def.h"
#include "game/base/singleton_component.h"

class HapticSoundController : public SingletonComponent<HapticSoundController> {
 public:
  // The strengths are HapticsDef's (haptics_def.h).
  void HapticSoundHeavy();
  // A car bumping in the lot.
  void HapticSoundMedium();
  void HapticSoundLow();

  // The same pulses for callers that may run with no controller in the loaded scenes
  // (Instance() is then empty): the pulse needs no state of the component.
  static void PlayHeavy();
  static void PlayMedium();
  static void PlayLow();

 private:
  static void Pulse(const HapticPulseDef& pulse);
};
