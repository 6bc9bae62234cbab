#pragma once
// Game time of the current world, and the clocks that drive it.
#include <chrono>
#include <cstdint>

namespace engine {

// Frame time as the game sees it (seconds).
class Time {
 public:
  static double time();            // game time at the start of this frame (fixed time inside a fixed step)
  static float deltaTime();        // this frame's step, or the fixed step inside a fixed step
  static double unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();   // 0.02 (50 Hz)
  static double realtimeSinceStartup();
  static std::uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
};

// Gives the length of each new frame.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double NextFrameSeconds() = 0;
  virtual bool IsSimulated() const = 0;
};

// Fixed frame length, no sleeping: tests and headless runs.
class SimulatedClock final : public FrameClock {
 public:
  explicit SimulatedClock(double frame_seconds = 1.0 / 60.0) : frame_seconds_(frame_seconds) {}
  double NextFrameSeconds() override { return frame_seconds_; }
  bool IsSimulated() const override { return true; }
  void SetFrameSeconds(double seconds) { frame_seconds_ = seconds; }

 private:
  double frame_seconds_;
};

// Measured wall time between frames, capped so a stall does not jump the game.
class RealClock final : public FrameClock {
 public:
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
  double NextFrameSeconds() override;
  bool IsSimulated() const override { return false; }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
