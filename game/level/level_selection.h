#pragma once
// Which record a level or a boss challenge plays and whether it is shown turned, the coin
// reward of a level, the move and time targets of a record, and the car length class of a
// footprint. Pure rules over the numbers they are given; the level builder reads the game's
// counters and writes the results where they belong.
#include <optional>
#include <string>
#include <string_view>

#include "game/level/level_data.h"
#include "game/base/game_enums.h"

namespace engine {
class ResourceFolder;
}

// After the first pass of levels the records from this index on repeat.
inline constexpr int kLevelWrapStart = 250;
// Below this many completed levels a car pays 6 to 8 coins, from then on 8 to 11.
inline constexpr int kHigherRewardFromLevel = 50;

struct RecordChoice {
  int index = 0;
  RotateType rotateType = RotateType::Default;
  bool operator==(const RecordChoice&) const = default;
};

// Throws std::out_of_range for a value outside the enumeration.
void RequireKnownChallengeType(CurrentChallengeType type);

// "Data/LevelData/Level" or "Data/BossChallengeData/BossChallenge"; throws std::out_of_range
// for another value.
std::string DataPath(CurrentChallengeType type);
// DataPath followed by the index in decimal.
std::string RecordPath(CurrentChallengeType type, int index);

// levelNumber: levels completed (from 0); totalLevel: number of level records (575).
// Turned when levelNumber / totalLevel is odd; the index is levelNumber below totalLevel, then
// 250 + ((levelNumber mod totalLevel) mod (totalLevel - 250)). A negative level number counts
// as 0; with totalLevel at most 250 the wrap range is empty and the index is
// levelNumber mod totalLevel (0 when there are no records).
RecordChoice ChooseLevelRecord(int levelNumber, int totalLevel);
// bossNumber mod totalBossChallenge, turned when bossNumber / totalBossChallenge is odd.
// A negative number counts as 0; no records give index 0.
RecordChoice ChooseBossChallengeRecord(int bossNumber, int totalBossChallenge);
// By challenge type: number is the level number or the boss number, total the matching count.
RecordChoice ChooseRecord(CurrentChallengeType type, int number, int total);

// The record at a resource path; empty, with an error logged, when it is missing, does not map
// or fails LevelRecordProblem.
std::optional<LevelData> LoadLevelData(const engine::ResourceFolder& folder, std::string_view path);

// One draw per CarId entry (none when CarId is absent): 6..8 coins each while levelNumber is
// below 50, 8..11 from then on.
int LevelReward(const LevelData& data, int levelNumber);
// Level: LevelReward. Boss challenge: currentReward unchanged (set with the offer).
// Throws std::out_of_range for another challenge type.
int CalculateReward(CurrentChallengeType type, const LevelData& data, int levelNumber, int currentReward);

struct Targets {
  int targetMoves = 0;
  int targetTime = 0;  // seconds
  bool operator==(const Targets&) const = default;
};
// m + floor(m / 10) moves and ceil(2.6 m) seconds.
Targets TargetsFor(int challengeTimeMultiplier);

// x + z rounded to the nearest integer, halves to the even one: 6 is X4, 7 is X5, anything
// else X3.
CarType CarTypeOf(float x, float z);
