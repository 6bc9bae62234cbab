#pragma once
// Tuning of the three haptic pulses. Each is one emphasis pulse of the device; its length is
// the platform's (engine::Haptics::kPulseMilliseconds), the same for every strength.

struct HapticPulseDef {
  float amplitude;  // 0..1: strength of the pulse
  float frequency;  // 0..1: share of the pulse on the high-frequency motor
};

struct HapticsDef {
  HapticPulseDef heavy{1.0f, 1.0f};
  HapticPulseDef medium{0.5f, 1.0f};  // a car bumping in the lot
  HapticPulseDef low{0.2f, 1.0f};
};

constexpr HapticsDef DefaultHapticsDef() { return {}; }
