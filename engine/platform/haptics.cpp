#include "engine/platform/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct JoystickCloser {
  void operator()(SDL_Joystick* joystick) const {
    // After SDL_Quit the handle is already freed by SDL.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickClose(joystick);
  }
};
using JoystickHandle = std::unique_ptr<SDL_Joystick, JoystickCloser>;

struct State {
  std::mutex mutex;
  JoystickHandle device;
  std::deque<HapticPulse> recorded;
};

State& Shared() {
  static State state;
  return state;
}

// Clamped to 0..1; not-a-number reads as 0.
float Sanitised(float value) { return value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// The first attached device that can rumble, opened; empty when there is none.
JoystickHandle OpenRumbleDevice() {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    JoystickHandle joystick(SDL_JoystickOpen(index));
    if (joystick && SDL_JoystickHasRumble(joystick.get()) == SDL_TRUE) return joystick;
  }
  return {};
}

// Rumbles the held device, opening one when needed; false when no device played the pulse.
bool Rumble(State& state, HapticPulse pulse) {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
    state.device.release();  // NOLINT: SDL_Quit has freed it, or there never was one
    return false;
  }
  if (state.device && SDL_JoystickGetAttached(state.device.get()) != SDL_TRUE) state.device.reset();
  if (!state.device) state.device = OpenRumbleDevice();
  if (!state.device) return false;

  constexpr float kFull = 65535.0f;
  const auto high = static_cast<Uint16>(pulse.amplitude * pulse.frequency * kFull);
  const auto low = static_cast<Uint16>(pulse.amplitude * (1.0f - pulse.frequency) * kFull);
  return SDL_JoystickRumble(state.device.get(), low, high, Haptics::kPulseMilliseconds) == 0;
}

}  // namespace

void Haptics::Play(float amplitude, float frequency) {
  const HapticPulse pulse{Sanitised(amplitude), Sanitised(frequency)};
  auto& state = Shared();
  std::lock_guard lock(state.mutex);
  if (Rumble(state, pulse)) return;
  state.recorded.push_back(pulse);
  if (state.recorded.size() > kMaxRecorded) state.recorded.pop_front();
}

std::vector<HapticPulse> Haptics::Recorded() {
  auto& state = Shared();
  std::lock_guard lock(state.mutex);
  return {state.recorded.begin(), state.recorded.end()};
}

void Haptics::ClearRecorded() {
  auto& state = Shared();
  std::lock_guard lock(state.mutex);
  state.recorded.clear();
}

void Haptics::ReleaseDevice() {
  auto& state = Shared();
  std::lock_guard lock(state.mutex);
  state.device.reset();
}

}  // namespace engine
