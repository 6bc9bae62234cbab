/*
 * Keeps preferences as rows of one SQLite table, each with an int or a text value. Opening checks
 * the file's integrity and layout, sets bad rows aside, then chooses the journal mode and prepares
 * the statements that later calls reuse; a damaged file is moved aside and the opening tried once
 * more. Each read or write locks the store, binds a cached statement, steps it and resets it.
 * Writes report their result to the open batch, if there is one, and Atomically commits or rolls
 * back by that record.
 */
#include "engine/store/sqlite_pref_store.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/move_aside.h"
#include "engine/store/sqlite_bad_rows.h"
#include "engine/store/sqlite_handle.h"

namespace engine {
namespace fs = std::filesystem;

// Durability: the file runs in WAL mode with synchronous=FULL, so each commit appends to the
// log and syncs it once before the call returns; a crash or power cut after that loses nothing.
// A rollback journal with FULL is as safe but syncs the journal, the file and the folder on
// every commit, which is several times slower for the one-row writes made here.
struct SqlitePrefConnection {
  SqliteDb db;  // declared first, so the statements are finalized before it closes
  SqliteStatement get_int;
  SqliteStatement get_text;
  SqliteStatement set_int;
  SqliteStatement set_text;
  SqliteStatement has_key;
  SqliteStatement delete_key;
  SqliteStatement delete_all;
};

namespace {

// A call can wait this long for a lock held by another connection before it fails with
// SQLITE_BUSY; the store's own mutex stays locked meanwhile.
constexpr int kBusyTimeoutMs = 5000;
// Both value columns allow NULL, because a row fills only the one that its kind names.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'text')), "
    "int_value INTEGER, "
    "text_value TEXT)";

// Only kDamaged makes Open move the file aside; kFailed leaves it in place, so a case that proves
// nothing about the contents belongs under kFailed.
enum class Outcome { kOk, kDamaged, kFailed };

// The checks return kOk without a connection; only a TryOpen that went all the way fills it in.
struct Attempt {
  Outcome outcome = Outcome::kFailed;
  std::string reason;
  std::unique_ptr<SqlitePrefConnection> connection;
};

// A file that SQLite cannot read as a database is damaged; anything else (locked by another
// process, out of memory, a folder that cannot be written) says nothing about the file.
Outcome Classify(int rc) {
  // An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, which is SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::kDamaged : Outcome::kFailed;
}

Attempt Verdict(Outcome outcome, std::string reason) {
  Attempt attempt;
  attempt.outcome = outcome;
  attempt.reason = std::move(reason);
  return attempt;
}

Attempt VerdictFromDb(sqlite3* db, int rc) { return Verdict(Classify(rc), sqlite3_errmsg(db)); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// SQLite binds a null pointer as NULL, so an empty view must still point somewhere.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  // SQLITE_STATIC makes no copy, so the text must stay alive until the binding is cleared, which
  // StatementUse does before the calling method returns. The length is passed along, so the view
  // need not end in a zero byte.
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a cached statement and drops its bindings when a call is done with it.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  // A read stops at its first row and is still pending then; without the reset it would hold its
  // read transaction open. Clearing the bindings drops the pointers into the caller's text.
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

int Prepare(sqlite3* db, const char* sql, SqliteStatement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  // A failed prepare leaves raw null, so the slot is emptied rather than left with an old
  // statement.
  out.reset(raw);
  return rc;
}

// Steps a bound write statement. Outside an explicit transaction the step that returns
// SQLITE_DONE has committed (and, with synchronous=FULL, synced) the change.
// Returns whether the write was done.
template <typename Describe>
bool RunWrite(sqlite3* db, sqlite3_stmt* statement, int bind_rc, Describe describe) {
  // bind_rc is the result of the caller's binds; after a failed one the statement is not run,
  // since an unbound parameter would count as NULL.
  const int rc = bind_rc == SQLITE_OK ? sqlite3_step(statement) : bind_rc;
  if (rc == SQLITE_DONE) return true;
  const char* reason = bind_rc == SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(bind_rc);
  // describe is called only on this path, so a write that succeeds does not build a message.
  Log::Error(describe() + ": " + reason + ".");
  return false;
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Switches the file to WAL and returns the journal mode now in force, or the error.
std::string JournalModeAfterAskingForWal(sqlite3* db) {
  SqliteStatement pragma;
  int rc = Prepare(db, "PRAGMA journal_mode = WAL", pragma);
  if (rc == SQLITE_OK) rc = sqlite3_step(pragma.get());
  // The answer is one row naming the mode in force, which is the old one when WAL was refused. The
  // caller compares the text with "wal", so an error message returned here counts as a refusal
  // too.
  if (rc != SQLITE_ROW) return sqlite3_errmsg(db);
  const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
  return mode != nullptr ? mode : "";
}

// Reads the file through; the first line of the answer is "ok" for a sound file.
Attempt CheckIntegrity(sqlite3* db) {
  SqliteStatement check;
  int rc = Prepare(db, "PRAGMA quick_check", check);
  // A query that fails need not mean damage: SQLITE_BUSY becomes kFailed, SQLITE_NOTADB becomes
  // kDamaged.
  if (rc != SQLITE_OK) return VerdictFromDb(db, rc);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return VerdictFromDb(db, rc);
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  std::string verdict = first != nullptr ? first : "";
  if (verdict == "ok") return Verdict(Outcome::kOk, "");
  // The answer lists every problem, one per line, after a heading; the first one is enough.
  constexpr std::string_view kHeading = "*** in database main ***\n";
  if (verdict.starts_with(kHeading)) verdict.erase(0, kHeading.size());
  // With no line break, find gives npos and substr keeps the whole text.
  verdict = verdict.substr(0, verdict.find('\n'));
  return Verdict(Outcome::kDamaged, "integrity check: " + verdict);
}

// An empty file is fine; otherwise it must hold the prefs table with its four columns.
Attempt CheckLayout(sqlite3* db) {
  SqliteStatement tables;
  // SQLite's own tables, such as the sqlite_stat1 that ANALYZE makes, are left out so that they do
  // not count as foreign ones.
  int rc = Prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                   tables);
  if (rc != SQLITE_OK) return VerdictFromDb(db, rc);
  bool has_prefs = false;
  bool has_others = false;
  // The loop ends on any code but SQLITE_ROW; the test after it tells a complete list from a read
  // that broke off.
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
    (name != nullptr && std::string_view(name) == "prefs" ? has_prefs : has_others) = true;
  }
  if (rc != SQLITE_DONE) return VerdictFromDb(db, rc);
  // Other tables beside prefs are accepted. A file with no tables at all passes as well and gets
  // its table later in TryOpen.
  if (!has_prefs) {
    return has_others ? Verdict(Outcome::kDamaged, "it holds other tables but no preference table")
                      : Verdict(Outcome::kOk, "");
  }

  SqliteStatement columns;
  // pk is the column's place in the primary key, counted from 1, or 0 outside it. A key made of
  // key and kind gives 1 and 2, so primary_columns ends at 2 and the table is refused: INSERT OR
  // REPLACE could then leave an int row and a text row for the same key.
  rc = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs')", columns);
  if (rc != SQLITE_OK) return VerdictFromDb(db, rc);
  std::set<std::string, std::less<>> names;
  bool key_is_primary = false;
  int primary_columns = 0;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
    const std::string column = name != nullptr ? name : "";
    const bool primary = sqlite3_column_int(columns.get(), 1) != 0;
    if (primary) ++primary_columns;
    if (primary && column == "key") key_is_primary = true;
    names.insert(column);
  }
  if (rc != SQLITE_DONE) return VerdictFromDb(db, rc);
  // Only missing columns count; extra ones are let through.
  for (const char* needed : {"key", "kind", "int_value", "text_value"}) {
    if (names.count(needed) == 0) {
      return Verdict(Outcome::kDamaged, std::string("its preference table has no column ") + needed);
    }
  }
  if (!key_is_primary || primary_columns != 1) {
    return Verdict(Outcome::kDamaged, "its preference table is not keyed by key");
  }
  return Verdict(Outcome::kOk, "");
}

// Runs the steps of an opening in order and stops at the first that rules the file out; leaving
// early closes the database through its handle. It does not move the file itself, but leaves that
// to Open, which goes by the outcome.
Attempt TryOpen(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A file that does not exist skips these tests and is created by the open below.
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return Verdict(Outcome::kFailed, "it is not a regular file");
    // A permission problem says nothing about the file's contents: it stays where it is.
    if (::access(file.c_str(), R_OK) != 0)
      return Verdict(Outcome::kFailed, std::string("it cannot be read (") + std::strerror(errno) +
                                           "); it is left where it is");
  }

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can give a handle even when the open fails, so it is owned before rc is looked at. That
  // handle carries the error message and still has to be closed.
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    return db ? VerdictFromDb(db.get(), rc) : Verdict(Outcome::kFailed, sqlite3_errstr(rc));
  }
  // Until the file has passed its checks, closing must not write to it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Set before the first query, so that the checks also wait for another process's lock.
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  Attempt integrity = CheckIntegrity(db.get());
  // Only kFailed ends the opening here. A kDamaged result is held back until the bad rows have
  // been dealt with, as they may be its only cause.
  if (integrity.outcome == Outcome::kFailed) return integrity;
  // The layout comes before the bad rows because their condition names the table's columns. When
  // both checks fail, the integrity result is returned and its reason is the one logged.
  if (Attempt layout = CheckLayout(db.get()); layout.outcome != Outcome::kOk)
    return integrity.outcome != Outcome::kOk ? std::move(integrity) : std::move(layout);
  // Rows the store never writes (one that breaks the table's check fails the integrity check
  // too) go to a file of their own; the good rows stay.
  const BadRowsSetAside bad = SetAsideBadRows(db.get(), file);
  if (bad.rows > 0) {
    Log::Error("The preferences file " + file.string() + " held " + std::to_string(bad.rows) +
               " row(s) the game never writes (a kind other than int or text, or a value of the wrong type); they "
               "were moved to " + bad.file.string() + " and the other preferences are kept.");
    // With the rows gone, a file that had no other trouble now answers "ok", while other
    // corruption still shows.
    if (integrity.outcome != Outcome::kOk) integrity = CheckIntegrity(db.get());
  } else if (!bad.error.empty()) {
    Log::Warning("Rows of the preferences file " + file.string() + " the game never writes could not be set aside" +
                 (bad.file.empty() ? "" : " (they were copied to " + bad.file.string() + ")") + ": " + bad.error +
                 ".");
  }
  // Still kDamaged when the trouble lay elsewhere or the rows could not be set aside; Open then
  // moves the whole file.
  if (integrity.outcome != Outcome::kOk) return integrity;

  // Without WAL (a read-only file, a file system without shared memory) the rollback journal
  // with synchronous=FULL still makes every write durable, only slower.
  if (const std::string mode = JournalModeAfterAskingForWal(db.get()); mode != "wal") {
    Log::Warning("The preferences file " + file.string() + " cannot use write-ahead logging (" + mode +
                 "); writes will be slower.");
  }
  // SQLite does not store this setting in the file, so each new connection has to ask for it.
  if ((rc = Execute(db.get(), "PRAGMA synchronous = FULL")) != SQLITE_OK) return VerdictFromDb(db.get(), rc);
  // Gives a new or empty file its table. This must come before the statements are prepared, since
  // preparing one against a missing table fails.
  if ((rc = Execute(db.get(), kCreateTable)) != SQLITE_OK) return VerdictFromDb(db.get(), rc);
  // The file is accepted now, so closing may again copy the write-ahead log back into it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  auto connection = std::make_unique<SqlitePrefConnection>();
  // The getters filter on kind, so a key of the other type finds no row and reads as the default.
  // The setters replace the whole row and put NULL in the other value column, so a key can change
  // type without keeping its old value.
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&connection->get_int, "SELECT int_value FROM prefs WHERE key = ?1 AND kind = 'int'"},
      {&connection->get_text, "SELECT text_value FROM prefs WHERE key = ?1 AND kind = 'text'"},
      {&connection->set_int,
       "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 'int', ?2, NULL)"},
      {&connection->set_text,
       "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, 'text', NULL, ?2)"},
      {&connection->has_key, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&connection->delete_key, "DELETE FROM prefs WHERE key = ?1"},
      {&connection->delete_all, "DELETE FROM prefs"},
  };
  for (const auto& [slot, sql] : statements) {
    // Reported as kFailed whatever the code, so a statement that cannot be prepared does not get
    // the file moved aside.
    if ((rc = Prepare(db.get(), sql, *slot)) != SQLITE_OK) return Verdict(Outcome::kFailed, sqlite3_errmsg(db.get()));
  }
  // SQLite falls back to reading only when a file may not be written, even though the open asked
  // for both. The store is still handed out: reads work, and each attempted change fails and is
  // logged.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    Log::Error("The preferences file " + file.string() + " is read-only; changed preferences will not be kept.");
  }
  // The handle moves in last. On an earlier return connection is destroyed before db, being
  // declared after it, so the statements are finalized first in that case too.
  connection->db = std::move(db);
  Attempt opened;
  opened.outcome = Outcome::kOk;
  opened.connection = std::move(connection);
  return opened;
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const fs::path& file) {
  std::error_code ec;
  const fs::path folder = file.parent_path();
  // A bare file name has no parent and needs no folder. Folders that already exist are not an
  // error.
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      Log::Error("Could not create the folder " + folder.string() + " for the preferences file " + file.string() +
                 ": " + ec.message() + ".");
      return nullptr;
    }
  }

  Attempt attempt = TryOpen(file);
  // The failed attempt has already closed its connection, which was local to TryOpen, so nothing
  // here holds the file open while it is moved.
  if (attempt.outcome == Outcome::kDamaged) {
    std::string error;
    const auto aside = MoveAside(file, error);
    if (!aside) {
      Log::Error("The preferences file " + file.string() + " is damaged or unreadable (" + attempt.reason +
                 ") and could not be moved aside: " + error + ".");
      return nullptr;
    }
    Log::Error("The preferences file " + file.string() + " is damaged or unreadable (" + attempt.reason +
               "); it was moved to " + aside->string() + " and the game starts with default preferences.");
    // The old file has left this name, so the second try creates a new one. There is no third: if
    // this one fails, whatever the outcome, the result is null.
    attempt = TryOpen(file);
  }
  if (attempt.outcome != Outcome::kOk) {
    Log::Error("Could not open the preferences file " + file.string() + ": " + attempt.reason + ".");
    return nullptr;
  }
  // The constructor is private and std::make_unique cannot reach it, hence the plain new.
  return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(file, std::move(attempt.connection)));
}

SqlitePrefStore::SqlitePrefStore(fs::path file, std::unique_ptr<SqlitePrefConnection> connection)
    : file_(std::move(file)), connection_(std::move(connection)) {}

// Defined here because destroying the unique_ptr member needs SqlitePrefConnection to be a
// complete type.
SqlitePrefStore::~SqlitePrefStore() = default;

int SqlitePrefStore::GetInt(std::string_view key, int default_value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = connection_->get_int.get();
  // Declared after the lock and so destroyed before it: the statement is reset before another
  // thread can use it.
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    // Bad rows can remain when setting them aside failed at opening, so type and range are tested
    // again. A stored 3000000000 gives the default instead of being cut to fit an int.
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return default_value;
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : default_value;
  }
  // SQLITE_DONE without a row means that the key is absent or holds text, which is not an error.
  if (rc != SQLITE_DONE) {
    Log::Error("Could not read the preference " + Quoted(key) + " from " + file_.string() + ": " +
               sqlite3_errmsg(connection_->db.get()) + ".");
  }
  return default_value;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view default_value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = connection_->get_text.get();
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return std::string(default_value);
    // The text is fetched before its length, because fetching may convert the value and the length
    // must be that of the result. Copying by length keeps zero bytes inside the value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int length = sqlite3_column_bytes(statement, 0);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
  }
  if (rc != SQLITE_DONE) {
    Log::Error("Could not read the preference " + Quoted(key) + " from " + file_.string() + ": " +
               sqlite3_errmsg(connection_->db.get()) + ".");
  }
  return std::string(default_value);
}

// Does not look at kind, unlike the getters: a key holding text is found here although GetInt
// gives the default for it.
bool SqlitePrefStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = connection_->has_key.get();
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    Log::Error("Could not look up the preference " + Quoted(key) + " in " + file_.string() + ": " +
               sqlite3_errmsg(connection_->db.get()) + ".");
  }
  return false;
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = connection_->set_int.get();
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, value);
  // Each write passes its result on, success included; Wrote picks out the failures that matter to
  // a batch.
  Wrote(RunWrite(connection_->db.get(), statement, rc,
                 [&] { return "Could not save the preference " + Quoted(key) + " to " + file_.string(); }));
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = connection_->set_text.get();
  StatementUse use(statement);
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = BindText(statement, 2, value);
  Wrote(RunWrite(connection_->db.get(), statement, rc,
                 [&] { return "Could not save the preference " + Quoted(key) + " to " + file_.string(); }));
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = connection_->delete_key.get();
  StatementUse use(statement);
  // Deleting a key that is not there also ends in SQLITE_DONE and so counts as done.
  Wrote(RunWrite(connection_->db.get(), statement, BindText(statement, 1, key),
                 [&] { return "Could not delete the preference " + Quoted(key) + " from " + file_.string(); }));
}

void SqlitePrefStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = connection_->delete_all.get();
  StatementUse use(statement);
  // There is nothing to bind, so SQLITE_OK stands in for the bind result.
  Wrote(RunWrite(connection_->db.get(), statement, SQLITE_OK,
                 [&] { return "Could not delete all preferences from " + file_.string(); }));
}

// Sets the flag but does not clear it, so one failed write dooms the batch even if later ones
// succeed. Outside a batch there is nothing to undo.
void SqlitePrefStore::Wrote(bool ok) {
  if (!ok && batch_depth_ > 0) batch_failed_ = true;
}

// The mutex is held until the batch ends, so calls from other threads wait, while calls made by
// writes on this thread lock it again.
bool SqlitePrefStore::Atomically(const std::function<void()>& writes) {
  std::lock_guard lock(mutex_);
  if (batch_depth_ > 0) {  // joins the open batch, which decides for both
    ++batch_depth_;
    // Lowers the depth on each way out, an exception included.
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{batch_depth_};
    writes();
    // This is the state of the whole batch so far, so a write that failed before the inner call
    // also gives false. The commit is left to the outer call.
    return !batch_failed_;
  }

  sqlite3* db = connection_->db.get();
  // IMMEDIATE takes the write lock at once, so any wait for another writer happens before writes
  // runs, not halfway through it.
  if (const int rc = Execute(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) {
    Log::Error("Could not start a batch of preference writes in " + file_.string() + ": " + sqlite3_errmsg(db) +
               "; none was made.");
    return false;
  }
  // Raised only when the transaction is open, because Wrote and inner calls take a depth above 0
  // to mean that there is one.
  batch_depth_ = 1;
  batch_failed_ = false;
  const auto roll_back = [&] {
    batch_depth_ = 0;
    // Some errors, such as a full disk, can make SQLite roll back by itself. ROLLBACK then fails
    // for want of a transaction, and autocommit being on again shows that nothing is left to undo.
    if (Execute(db, "ROLLBACK") != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
      Log::Error("Could not undo a batch of preference writes in " + file_.string() + ": " + sqlite3_errmsg(db) +
                 ".");
    }
  };
  try {
    writes();
  } catch (...) {
    roll_back();
    throw;
  }
  if (batch_failed_) {
    roll_back();
    Log::Error("A batch of preference writes to " + file_.string() + " was undone: one of its writes failed.");
    return false;
  }
  batch_depth_ = 0;
  if (Execute(db, "COMMIT") != SQLITE_OK) {
    // Copied before the ROLLBACK, which would replace the connection's message.
    const std::string reason = sqlite3_errmsg(db);
    // A commit that fails, for example with SQLITE_BUSY, can leave the transaction open, and the
    // next BEGIN would then fail.
    if (sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
    Log::Error("Could not save a batch of preference writes to " + file_.string() + ": " + reason +
               "; none was kept.");
    return false;
  }
  return true;
}

}  // namespace engine
