#pragma once
// Random numbers with an injectable source, so tests can script draws.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [0, 2^32).
  virtual std::uint32_t Next() = 0;
};

class Random {
 public:
  // Integer in [min, max_exclusive); returns min when the range is empty.
  static int Range(int min, int max_exclusive);
  // Float in [min, max] inclusive.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();

  static void Seed(std::uint32_t seed);
  // Replaces the source; nullptr restores the default seeded generator.
  static void SetSource(std::shared_ptr<RandomSource> source);
};

}  // namespace engine
