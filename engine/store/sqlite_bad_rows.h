#pragma once
// Rows of a preference file that the store could never have written: a kind other than 'int'
// or 'text' (which breaks the table's own check), no key, or a value of the wrong type for its
// kind (an int row whose value is not an integer of int range, a text row without text).
// They are set aside on their own, so one bad row does not cost the file its good ones.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine {

struct BadRowsSetAside {
  int rows = 0;                // rows moved out of the file
  std::filesystem::path file;  // the database they went to, when rows > 0
  std::string error;           // empty when the file was looked through and, if needed, cleaned
};

// Copies the bad rows of the prefs table in `db` (opened on `file`) into a new database
// `<file>.bad-rows-<UTC time>` beside it, then deletes them from `db`. A file without a prefs
// table, or without bad rows, is left untouched. On error the rows may be in both places, never
// in neither.
BadRowsSetAside SetAsideBadRows(sqlite3* db, const std::filesystem::path& file);

}  // namespace engine
