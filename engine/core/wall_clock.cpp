/*
 * Returns the time from an injected function, or from the system clock when none is set; SetSource
 * replaces the function Now consults.
 */
#include "engine/core/wall_clock.h"

namespace engine {
namespace {
std::function<WallClock::TimePoint()>& Source() {
  static std::function<WallClock::TimePoint()> source;
  return source;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
  auto& source = Source();
  return source ? source() : std::chrono::system_clock::now();
}

void WallClock::SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

}  // namespace engine
