/*
 * Turns the shared enumerations into their names and throws for a number without an enumerator,
 * which a cast from a stored int can produce.
 */
#include "game/base/game_enums.h"

#include <stdexcept>

std::string SceneName(Scene scene) {
  switch (scene) {
    case Scene::Loading: return "Loading";
    case Scene::DefaultTheme: return "DefaultTheme";
    case Scene::DesertTheme: return "DesertTheme";
    case Scene::SnowTheme: return "SnowTheme";
    case Scene::Farm: return "Farm";
  }
  throw std::out_of_range("Scene has no value " + std::to_string(static_cast<int>(scene)));
}

// Relies on the scene numbers running without gaps: 4 passes, 5 and -1 do not.
bool IsKnownScene(int number) { return number >= 0 && number <= static_cast<int>(Scene::Farm); }

std::string ChallengeTypeName(CurrentChallengeType type) {
  switch (type) {
    case CurrentChallengeType::Level: return "Level";
    case CurrentChallengeType::BossChallenge: return "BossChallenge";
  }
  throw std::out_of_range("CurrentChallengeType has no value " + std::to_string(static_cast<int>(type)));
}
