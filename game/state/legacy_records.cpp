/*
 * Reads legacy JSON records for the start-up migration and converts button states to and from
 * names. Both parsers give nullopt for unreadable text and log the key and the reason, so the
 * caller only has to test the result.
 */
#include "game/state/legacy_records.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/state/pref_keys.h"

std::string ButtonStateNewName(ButtonStateNew state) {
  switch (state) {
    case ButtonStateNew::Locked: return "Locked";
    case ButtonStateNew::PurchasedAndPlayed: return "PurchasedAndPlayed";
  }
  throw std::out_of_range("ButtonStateNew has no value " + std::to_string(static_cast<int>(state)));
}

// Case matters here, unlike the record members, so "locked" gives nullopt.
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
}  // namespace

std::optional<GameData> ParseGameData(std::string_view text) {
  std::string error;
  auto record = engine::json::ParseRecord<GameData>(text, engine::json::MatchCase::IgnoreCase, &error);
  if (!record) LogUnreadable(pref_keys::GameData, error);
  return record;
}

std::optional<ChallengeDataNew> ParseChallengeDataNew(std::string_view text) {
  std::string error;
  auto record = engine::json::ParseRecord<ChallengeDataNew>(text, engine::json::MatchCase::IgnoreCase, &error);
  // A State number such as 2 has no enumerator, so the whole record is refused rather than falling
  // back to Locked.
  if (record && !(record->State == ButtonStateNew::Locked || record->State == ButtonStateNew::PurchasedAndPlayed)) {
    // The message is built before the reset, because it still reads State from the record.
    error = "member \"State\": " + std::to_string(static_cast<int>(record->State)) + " is not a ButtonStateNew";
    record.reset();
  }
  if (!record) LogUnreadable(pref_keys::ChallengeDataOldGameData, error);
  return record;
}
