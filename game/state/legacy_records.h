#pragma once
// Records of earlier versions of the game, read once at start-up and migrated. Their
// members are matched without regard to case; a missing member keeps the value below.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_record.h"

enum class ButtonStateNew { Locked = 0, PurchasedAndPlayed = 1 };

// "Locked" or "PurchasedAndPlayed"; throws std::out_of_range otherwise.
std::string ButtonStateNewName(ButtonStateNew state);
// The state of a name, matched exactly; nullopt for a name that is not a member.
std::optional<ButtonStateNew> ButtonStateNewFromName(std::string_view name);

// The legacy save record (stored under "GameData"). Only the theme numbers carry over.
struct GameData {
  int Coin = 0;
  int levelNumber = 0;
  int MoreGamesAdShowCount = 0;
  int CarThemeNumber = 1;
  int EnvironmentThemeNumber = 1;
};
RINGROAD_JSON_RECORD(GameData, Coin, levelNumber, MoreGamesAdShowCount, CarThemeNumber, EnvironmentThemeNumber);

// The legacy boss-challenge record (stored under "_challengeDataOldGameData").
struct ChallengeDataNew {
  ButtonStateNew State = ButtonStateNew::Locked;
  int CurrentChallengeNumber = 1;
  int CurrentSceneNumber = 1;
  int CityNameIndex = 0;
  bool IsAnimationPlayed = true;
};
RINGROAD_JSON_RECORD(ChallengeDataNew, State, CurrentChallengeNumber, CurrentSceneNumber, CityNameIndex,
                     IsAnimationPlayed);

// Older still: declared for completeness, used by nothing.
namespace Manager {
enum class ButtonState { Empty = 0, Locked = 1, UnlockNow = 2, UnlockedNotCompleted = 3, Completed = 4 };
}  // namespace Manager

struct ChallengeDataOld {
  Manager::ButtonState State = Manager::ButtonState::Locked;
  bool IsGiantLevel = false;
  int Moves = 0;
  int Time = 0;
};
RINGROAD_JSON_RECORD(ChallengeDataOld, State, IsGiantLevel, Moves, Time);

// The stored text of "GameData" as a record. A member that does not read keeps the value
// above and is logged (naming the key and the member); the others are read. A text that is
// not a JSON object is logged and gives nullopt.
std::optional<GameData> ParseGameData(std::string_view text);
// The same for "_challengeDataOldGameData"; a State that is not a ButtonStateNew number is
// such a member (it reads as Locked).
std::optional<ChallengeDataNew> ParseChallengeDataNew(std::string_view text);
