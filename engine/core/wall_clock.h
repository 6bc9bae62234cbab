#pragma once
// The wall clock (dates), injectable for tests.
#include <chrono>
#include <functional>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  // Replaces the clock; an empty function restores the system clock.
  static void SetSource(std::function<TimePoint()> source);
};

}  // namespace engine
