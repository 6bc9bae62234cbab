/*
 * Decides which level record is played and what it is worth. A progress number and the count of
 * records give an index and a layout, RecordPath makes the resource path from the index, and
 * LoadLevelData reads and checks the record found there. Rewards and targets are then worked out
 * from the loaded data. A type outside the enumeration throws std::out_of_range, whereas a bad
 * record is logged and returned as empty.
 */
#include "game/level/level_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/level/level_check.h"

namespace {
// Each full pass through the records flips the layout: with 20 records, numbers 0 to 19 are
// Default, 20 to 39 Reverse and 40 Default again. total must not be 0; both callers return before
// that.
RotateType TurnOfPass(int number, int total) {
  return (number / total) % 2 == 1 ? RotateType::Reverse : RotateType::Default;
}

// C++ division cuts toward zero, so a quotient with a remainder and unlike signs is lowered by
// one: -13 by 5 gives -3, not -2.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
}  // namespace

void RequireKnownChallengeType(CurrentChallengeType type) {
  switch (type) {
    case CurrentChallengeType::Level:
    case CurrentChallengeType::BossChallenge: return;
  }
  throw std::out_of_range("CurrentChallengeType " + std::to_string(static_cast<int>(type)));
}

std::string DataPath(CurrentChallengeType type) {
  RequireKnownChallengeType(type);
  const std::string name = ChallengeTypeName(type);
  return "Data/" + name + "Data/" + name;
}

std::string RecordPath(CurrentChallengeType type, int index) { return DataPath(type) + std::to_string(index); }

// Levels past the last record repeat only those from kLevelWrapStart on. If that were 5, with 20
// records, level 37 would give 37 % 20 = 17, then 5 + 17 % 15 = 7. With too few records for this,
// the whole list repeats.
RecordChoice ChooseLevelRecord(int levelNumber, int totalLevel) {
  const int level = std::max(levelNumber, 0);
  // Has to stand before TurnOfPass, which divides by the total.
  if (totalLevel <= 0) return {};
  RecordChoice choice;
  choice.rotateType = TurnOfPass(level, totalLevel);
  if (level < totalLevel)
    choice.index = level;
  else if (totalLevel > kLevelWrapStart)
    choice.index = kLevelWrapStart + (level % totalLevel) % (totalLevel - kLevelWrapStart);
  else
    choice.index = level % totalLevel;
  return choice;
}

RecordChoice ChooseBossChallengeRecord(int bossNumber, int totalBossChallenge) {
  const int boss = std::max(bossNumber, 0);
  if (totalBossChallenge <= 0) return {};
  return {boss % totalBossChallenge, TurnOfPass(boss, totalBossChallenge)};
}

RecordChoice ChooseRecord(CurrentChallengeType type, int number, int total) {
  switch (type) {
    case CurrentChallengeType::Level: return ChooseLevelRecord(number, total);
    case CurrentChallengeType::BossChallenge: return ChooseBossChallengeRecord(number, total);
  }
  throw std::out_of_range("CurrentChallengeType " + std::to_string(static_cast<int>(type)));
}

std::optional<LevelData> LoadLevelData(const engine::ResourceFolder& folder, std::string_view path) {
  const std::shared_ptr<engine::TextAsset> text = folder.Load<engine::TextAsset>(path);
  if (!text) {
    engine::Log::Error("[LevelGenerator] No level record at " + std::string(path));
    return std::nullopt;
  }
  std::string error;
  std::optional<LevelData> data = ParseLevelData(text->text(), &error);
  if (!data) {
    engine::Log::Error("[LevelGenerator] Level record " + std::string(path) + " does not map: " + error);
    return std::nullopt;
  }
  // Parsing proves only the member types; this refuses values the builder could not use.
  if (const std::string problem = LevelRecordProblem(*data); !problem.empty()) {
    engine::Log::Error("[LevelGenerator] Level record " + std::string(path) + " is refused: " + problem);
    return std::nullopt;
  }
  return data;
}

// Makes one random draw for each CarId entry, so a second call gives another sum; callers should
// keep the result. Without CarId the reward is 0.
int LevelReward(const LevelData& data, int levelNumber) {
  if (!data.CarId) return 0;
  const bool higher = levelNumber >= kHigherRewardFromLevel;
  int reward = 0;
  for (std::size_t i = 0; i < data.CarId->size(); ++i)
    reward += higher ? engine::Random::Range(8, 12) : engine::Random::Range(6, 9);
  return reward;
}

int CalculateReward(CurrentChallengeType type, const LevelData& data, int levelNumber, int currentReward) {
  switch (type) {
    case CurrentChallengeType::Level: return LevelReward(data, levelNumber);
    case CurrentChallengeType::BossChallenge: return currentReward;
  }
  throw std::out_of_range("CurrentChallengeType " + std::to_string(static_cast<int>(type)));
}

// A multiplier of 12 gives 12 + 1 = 13 and, from 31.2 rounded up, 32. The sums use 64 bits because
// 13 m can overflow an int, and the results are clamped back to its range.
Targets TargetsFor(int challengeTimeMultiplier) {
  const std::int64_t m = challengeTimeMultiplier;
  // ceil(13 m / 5) is ceil(2.6 m) without rounding error.
  return {ClampToInt(m + FloorDiv(m, 10)), ClampToInt(-FloorDiv(-13 * m, 5))};
}

// Classes a car by the sum of its sides, so its orientation does not matter: 2 by 4 and 4 by 2 are
// both X4. Sums other than 6 and 7 fall back to X3.
CarType CarTypeOf(float x, float z) {
  const float sum = x + z;
  if (!std::isfinite(sum)) return CarType::X3;
  double rounded = std::floor(static_cast<double>(sum));
  const double fraction = static_cast<double>(sum) - rounded;
  // Rounds halves to the even neighbour: 5.5 and 6.5 both become 6, while 7.5 becomes 8 and so X3.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (rounded == 6.0) return CarType::X4;
  if (rounded == 7.0) return CarType::X5;
  return CarType::X3;
}
