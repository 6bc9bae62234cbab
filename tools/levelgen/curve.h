#pragma once
// The difficulty curve of the shipped records.
//
// Each record gets a strength from 0 (the first levels) to 1 (the hardest), and the strength
// decides the lot, its walls, obstacles and walkways, how many cars it holds, how long the
// chains of cars that must go one after another are, and how many cars must first be slid
// aside. Levels rise along a table with a small saw-tooth (a breather after every peak); a boss
// challenge is a step stronger than the level a player reaches when it is first offered.
#include <string>

#include "game/level/level_data.h"
#include "tools/levelgen/generator.h"

namespace levelgen {

inline constexpr int kTotalLevels = 575;
inline constexpr int kTotalBossChallenges = 530;
inline constexpr double kBossStep = 0.08;

// Strength of level record index (1 .. 574; the tutorial, 0, has none).
double LevelStrength(int index);
// The level number at which boss record index is first played: the first boss played is number
// 2, offered after 4 levels, the next ones every 4 levels; records 0 and 1 come up at numbers
// 530 and 531.
int BossFirstLevel(int index);
// Strength of boss record index: the strength of the level record played at that point, plus
// a step.
double BossStrength(int index);

// The target of a record of that strength; variant (the record's index) spreads walkways and
// slides aside over the records of one strength.
Difficulty TargetFor(double strength, int variant);

// Record 0: three cars that the first-level tutorial clears with a swipe Right on car "0",
// Left on car "1" and Down on car "2".
LevelData TutorialRecord();

}  // namespace levelgen
