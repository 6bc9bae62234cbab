#pragma once
// The closed enumerations shared across the game. Their numbers are stored in
// preferences and records; never renumber them.
#include <string>
#include <string_view>

enum class CurrentChallengeType { Level = 0, BossChallenge = 1 };

enum class GameOverReason { HitPerson = 0, OutOfMoves = 1, OutOfTime = 2 };

// Scene names; the environment theme number is the scene number.
enum class Scene { Loading = 0, DefaultTheme = 1, DesertTheme = 2, SnowTheme = 3, Farm = 4 };

// The name of a scene ("DefaultTheme"); throws std::out_of_range for a number without a scene.
std::string SceneName(Scene scene);
// Whether the number names a scene.
bool IsKnownScene(int number);

// Name of a challenge type ("Level", "BossChallenge"), as used in record paths.
std::string ChallengeTypeName(CurrentChallengeType type);
