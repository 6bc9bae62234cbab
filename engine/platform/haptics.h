#pragma once
// One haptic pulse of a given strength. With SDL's joystick subsystem up and a device that
// can rumble, the pulse rumbles it; otherwise (headless, desktop without a pad) the pulse is
// only recorded, so that tests can read what the game asked for.
#include <cstddef>
#include <vector>

namespace engine {

struct HapticPulse {
  float amplitude;  // 0..1
  float frequency;  // 0..1: share of the pulse on the high-frequency motor
};

class Haptics {
 public:
  // Plays one short emphasis pulse; values are clamped to 0..1. Never fails.
  static void Play(float amplitude, float frequency);

  // Pulses that no device played, oldest first (at most kMaxRecorded are kept).
  static std::vector<HapticPulse> Recorded();
  static void ClearRecorded();
  static constexpr std::size_t kMaxRecorded = 1000;

  // Length of one pulse on a rumble device, milliseconds.
  static constexpr unsigned kPulseMilliseconds = 60;

  // Closes the rumble device; call before shutting SDL down.
  static void ReleaseDevice();
};

}  // namespace engine
