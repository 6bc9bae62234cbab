/*
 * Moves the rows that break the store's rules out of the prefs table and into a new database
 * beside the file. One SQL condition serves the count, the copy and the delete, so that all three
 * mean the same rows. The new database is attached to the same connection for the copy, and the
 * delete runs only once the copy has succeeded.
 */
#include "engine/store/sqlite_bad_rows.h"

#include "engine/store/move_aside.h"
#include "engine/store/sqlite_handle.h"

namespace engine {
namespace {

// The NULL tests are spelled out because NULL NOT IN (...) gives NULL, which WHERE takes as false.
// typeof looks at the value as stored, so an int row holding 1.5 is bad, as is one holding
// 2147483648.
constexpr const char* kBadRow =
    "key IS NULL OR kind IS NULL OR kind NOT IN ('int', 'text')"
    " OR (kind = 'int' AND (typeof(int_value) != 'integer'"
    " OR int_value NOT BETWEEN -2147483648 AND 2147483647))"
    " OR (kind = 'text' AND typeof(text_value) != 'text')";

// The single integer the query gives, or -1 with error set.
sqlite3_int64 CountOf(sqlite3* db, const std::string& sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
  // A failed prepare skips the step and ends here too, as its code is not SQLITE_ROW.
  if (rc != SQLITE_ROW) {
    error = sqlite3_errmsg(db);
    return -1;
  }
  return sqlite3_column_int64(statement.get(), 0);
}

bool Run(sqlite3* db, const std::string& sql, std::string& error) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db);
  return false;
}

// ATTACH with the name bound, so that no path needs quoting.
bool Attach(sqlite3* db, const std::filesystem::path& file, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS bad_rows", -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement.get(), 1, file.c_str(), -1, SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
  if (rc == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db);
  return false;
}

}  // namespace

BadRowsSetAside SetAsideBadRows(sqlite3* db, const std::filesystem::path& file) {
  BadRowsSetAside result;
  const sqlite3_int64 tables =
      CountOf(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", result.error);
  // Zero leaves error empty, for a file with nothing to clean; -1 comes with error set.
  if (tables <= 0) return result;
  const sqlite3_int64 bad = CountOf(db, std::string("SELECT count(*) FROM prefs WHERE ") + kBadRow, result.error);
  if (bad <= 0) return result;

  const auto aside = FreeNameBeside(file, "bad-rows", result.error);
  if (!aside) return result;
  if (!Attach(db, *aside, result.error)) return result;
  // Copied first and committed on its own: a failure after it leaves the rows in both files.
  const bool copied =
      Run(db, std::string("CREATE TABLE bad_rows.prefs AS SELECT * FROM main.prefs WHERE ") + kBadRow, result.error);
  // Kept apart, so that a failed detach does not replace the copy's error.
  std::string detach_error;
  Run(db, "DETACH DATABASE bad_rows", detach_error);
  if (!copied) return result;
  // Set before the delete, so that the caller can name the copy even when the delete fails and
  // rows stays 0.
  result.file = *aside;
  if (!Run(db, std::string("DELETE FROM main.prefs WHERE ") + kBadRow, result.error)) return result;
  result.rows = static_cast<int>(bad);
  return result;
}

}  // namespace engine
