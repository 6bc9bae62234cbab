/*
 * Turns 32-bit draws from one shared source into ranged ints and floats. Seed and SetSource swap
 * that source for later draws anywhere in the process.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
class MersenneSource final : public RandomSource {
 public:
  explicit MersenneSource(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t Next() override { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

std::shared_ptr<RandomSource>& Current() {
  static std::shared_ptr<RandomSource> source = std::make_shared<MersenneSource>(std::random_device{}());
  return source;
}
}  // namespace

int Random::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // Widened first because max_exclusive - min can overflow int. For Range(-2, 3) the span is 5,
  // and a draw of 7 gives -2 + 7 % 5 = 0.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Current()->Next() % span));
}

// Dividing by the largest draw, 2^32 - 1, makes 1.0 reachable.
float Random::Value() { return static_cast<float>(Current()->Next() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

void Random::Seed(std::uint32_t seed) { Current() = std::make_shared<MersenneSource>(seed); }

void Random::SetSource(std::shared_ptr<RandomSource> source) {
  Current() = source ? std::move(source) : std::make_shared<MersenneSource>(std::random_device{}());
}

}  // namespace engine
