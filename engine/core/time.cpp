/*
 * Forwards the static time queries to the current world, whose lookup throws when no world is
 * running, and measures real frame lengths for RealClock.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

double Time::time() { return World::Current().time(); }
float Time::deltaTime() { return World::Current().deltaTime(); }
double Time::unscaledTime() { return World::Current().unscaledTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
// Moves once per frame, not continuously within it.
double Time::realtimeSinceStartup() { return World::Current().unscaledTime(); }
std::uint64_t Time::frameCount() { return World::Current().frameCount(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }

double RealClock::NextFrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1.0 / 60.0;
  }
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // A 2 s stall is reported as 1/3 s; last_ already holds the real time, so the rest is dropped,
  // not caught up.
  return std::clamp(seconds, 0.0, kMaxFrameSeconds);
}

}  // namespace engine
