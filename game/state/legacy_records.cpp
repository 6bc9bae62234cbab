/*
 * Turns the stored JSON text of old save records into structs, tolerating damage one member at a
 * time. ParseLegacy does the shared work: it returns no record when the whole text is unusable,
 * and otherwise collects a message for each member it had to skip. The two public parsers pass
 * those messages to LogSkipped, and the challenge parser first adds a range check of its own.
 */
#include "game/state/legacy_records.h"

#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "game/state/pref_keys.h"

std::string ButtonStateNewName(ButtonStateNew state) {
  switch (state) {
    case ButtonStateNew::Locked: return "Locked";
    case ButtonStateNew::PurchasedAndPlayed: return "PurchasedAndPlayed";
  }
  // Reached when an integer outside the enum was cast to ButtonStateNew, for example 7; the switch
  // returns for both named values.
  throw std::out_of_range("ButtonStateNew has no value " + std::to_string(static_cast<int>(state)));
}

std::optional<ButtonStateNew> ButtonStateNewFromName(std::string_view name) {
  if (name == "Locked") return ButtonStateNew::Locked;
  if (name == "PurchasedAndPlayed") return ButtonStateNew::PurchasedAndPlayed;
  return std::nullopt;
}

namespace {
void LogUnreadable(std::string_view key, std::string_view error) {
  engine::Log::Warning("[GeneralDataManager] Stored \"" + std::string(key) +
                       "\" is not a readable legacy record, not migrated: " + std::string(error));
}

void LogSkipped(std::string_view key, const std::vector<std::string>& skipped) {
  for (const std::string& message : skipped)
    engine::Log::Warning("[GeneralDataManager] Stored \"" + std::string(key) + "\": " + message +
                         "; that member keeps its default, the others are migrated");
}

// The members that read; a member that does not keeps the record's constructor value.
template <class Record>
std::optional<Record> ParseLegacy(std::string_view key, std::string_view text, std::vector<std::string>& skipped) {
  std::string error;
  // The two outputs differ: error explains a text that gives no record at all, while skipped lists
  // members left at their defaults inside a usable record.
  auto record = engine::json::ParseRecordMembers<Record>(text, engine::json::MatchCase::IgnoreCase, skipped, &error);
  if (!record) LogUnreadable(key, error);
  return record;
}
}  // namespace

std::optional<GameData> ParseGameData(std::string_view text) {
  std::vector<std::string> skipped;
  auto record = ParseLegacy<GameData>(pref_keys::GameData, text, skipped);
  LogSkipped(pref_keys::GameData, skipped);
  return record;
}

std::optional<ChallengeDataNew> ParseChallengeDataNew(std::string_view text) {
  std::vector<std::string> skipped;
  auto record = ParseLegacy<ChallengeDataNew>(pref_keys::ChallengeDataOldGameData, text, skipped);
  // A number can be read into State without being one of the enum's values. With State 7, a
  // message is added and State returns to Locked, while the other members keep what was read.
  if (record && !(record->State == ButtonStateNew::Locked || record->State == ButtonStateNew::PurchasedAndPlayed)) {
    // The message must be built before State is reset, because it quotes the rejected number.
    skipped.push_back("member \"State\": " + std::to_string(static_cast<int>(record->State)) +
                      " is not a ButtonStateNew");
    record->State = ChallengeDataNew{}.State;
  }
  LogSkipped(pref_keys::ChallengeDataOldGameData, skipped);
  return record;
}
