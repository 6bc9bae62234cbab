/*
 * Tests preference stores that keep ints and texts under string keys. One set of typed tests runs
 * the same calls against the memory store and the SQLite store, so a difference in behaviour shows
 * up as a failure of one of them. The SQLite tests then prepare a file in a temporary folder, by
 * the store, by raw SQL or by plain bytes, open it, and check the values, the files left beside it
 * and the log. Tests that need a sudden death or another user account fork a child and judge it by
 * its exit status and the file. The last tests cover the default path, taken from the environment,
 * and the process-wide installed store, which are both put back after each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/open_prefs.h"
#include "engine/store/pref_store.h"
#include "engine/store/sqlite_pref_store.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  // create_directory returns false when the folder already exists, so the loop ends only with a
  // folder this object made itself. Real failures throw instead of looping.
  TempDir() {
    std::random_device seed;
    for (;;) {
      path_ = fs::temp_directory_path() /
              ("ringroad-prefs-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
      if (fs::create_directory(path_)) break;
    }
  }
  // The error_code overload reports failure without throwing, which a destructor must not do. A
  // forked child has a copy of this object too, so it has to leave by _exit, or it would delete
  // the parent's folder.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, while the other owner still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string, so callers that compare contents need to
// know that the expected bytes are not empty.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // The stream closes when the function returns, so the bytes are in the file before the caller
  // opens a store on it.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a database file with no store involved.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // Owns the connection from here, so it is closed even when the next ASSERT returns early. That
  // ASSERT leaves only this function; the calling test goes on.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db.get());
}

// ---- the same behaviour from every store ----

struct MemoryStoreMaker {
  std::unique_ptr<PrefStore> Make() { return std::make_unique<MemoryPrefStore>(); }
};

// Each maker has its own folder, so every test of the contract starts with no file.
struct SqliteStoreMaker {
  TempDir dir;
  std::unique_ptr<PrefStore> Make() { return SqlitePrefStore::Open(dir.Path() / "prefs.sqlite3"); }
};

template <typename Maker>
class PrefStoreContract : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, which uses the store without checking it.
  void SetUp() override { ASSERT_NE(store, nullptr); }
  // Must stay declared before the store: members are destroyed in reverse order, so the database
  // is closed before the maker's folder is removed.
  Maker maker;
  std::unique_ptr<PrefStore> store = maker.Make();
};

using StoreMakers = testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
class StoreNames {
 public:
  // gtest calls this for each type in the list, so results read "Memory" and "Sqlite" in place of
  // an index.
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PrefStoreContract, StoreMakers, StoreNames);

// The fixture is a template, so inherited members depend on the type and need "this->" in each
// typed test.
TYPED_TEST(PrefStoreContract, IntsRoundTrip) {
  const std::vector<int> values = {0, 1, -1, 100, INT_MAX, INT_MIN};
  // Writes everything before reading anything, so a write that disturbed another key would show.
  for (std::size_t i = 0; i < values.size(); ++i) this->store->SetInt("int_" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The default 7 is not among the values, so a lost entry cannot pass for a stored one.
    EXPECT_EQ(this->store->GetInt("int_" + std::to_string(i), 7), values[i]) << "value " << values[i];
  }
}

TYPED_TEST(PrefStoreContract, TextsRoundTripByteForByte) {
  // The text with a nul inside gives its length, 3 + 1 + 6 = 10 bytes, because building it from
  // the literal alone would stop at the nul.
  const std::vector<std::string> texts = {
      "",
      "plain",
      "שלום עולם",
      "Ça roule 🚗",
      "quote ' and \" then ; DROP TABLE prefs; --",
      std::string("nul\0inside", 10),
      std::string(100000, 'x'),
  };
  for (std::size_t i = 0; i < texts.size(); ++i) this->store->SetString("text_" + std::to_string(i), texts[i]);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The default differs from every text, the empty one included, so an empty text that was
    // dropped would be noticed.
    EXPECT_EQ(this->store->GetString("text_" + std::to_string(i), "default"), texts[i]) << "text " << i;
  }
}

TYPED_TEST(PrefStoreContract, MissingKeyReadsDefaultAndStaysMissing) {
  EXPECT_EQ(this->store->GetInt("absent", 42), 42);
  EXPECT_EQ(this->store->GetString("absent", "fallback"), "fallback");
  // Checked after both reads: asking with a default must not store that default.
  EXPECT_FALSE(this->store->HasKey("absent"));
}

// The text "12" looks like a number on purpose: reading it as an int gives the default, with no
// conversion, and the key still counts as present.
TYPED_TEST(PrefStoreContract, KeyOfTheOtherTypeReadsDefault) {
  this->store->SetString("name", "12");
  this->store->SetInt("count", 5);
  EXPECT_EQ(this->store->GetInt("name", 7), 7);
  EXPECT_EQ(this->store->GetString("count", "none"), "none");
  EXPECT_TRUE(this->store->HasKey("name"));
  EXPECT_TRUE(this->store->HasKey("count"));
}

// One key holds one value of one type. Going from int to text and back must leave nothing of the
// old type, which reading with the other getter shows by returning its default.
TYPED_TEST(PrefStoreContract, WritingReplacesValueAndType) {
  this->store->SetInt("k", 1);
  this->store->SetInt("k", 2);
  EXPECT_EQ(this->store->GetInt("k", 0), 2);

  this->store->SetString("k", "five");
  EXPECT_EQ(this->store->GetInt("k", -1), -1);
  EXPECT_EQ(this->store->GetString("k", ""), "five");

  this->store->SetInt("k", 6);
  EXPECT_EQ(this->store->GetString("k", "gone"), "gone");
  EXPECT_EQ(this->store->GetInt("k", 0), 6);
}

TYPED_TEST(PrefStoreContract, DeleteKeyRemovesOnlyThatKey) {
  this->store->SetInt("a", 1);
  this->store->SetString("b", "two");
  this->store->DeleteKey("a");
  // Deleting a key that was never set is allowed and changes nothing.
  this->store->DeleteKey("never-set");
  EXPECT_FALSE(this->store->HasKey("a"));
  EXPECT_EQ(this->store->GetInt("a", 9), 9);
  EXPECT_EQ(this->store->GetString("b", ""), "two");
}

TYPED_TEST(PrefStoreContract, DeleteAllRemovesEverythingAndStoreKeepsWorking) {
  this->store->SetInt("a", 1);
  this->store->SetString("b", "two");
  this->store->DeleteAll();
  EXPECT_FALSE(this->store->HasKey("a"));
  EXPECT_FALSE(this->store->HasKey("b"));
  this->store->SetInt("a", 3);
  EXPECT_EQ(this->store->GetInt("a", 0), 3);
}

TYPED_TEST(PrefStoreContract, EmptyKeyAndEmptyTextAreValues) {
  // A default string_view has a null data pointer and length 0. It has to count as the empty key;
  // SQLite turns a null text pointer into NULL when it is bound.
  this->store->SetInt(std::string_view{}, 3);
  EXPECT_TRUE(this->store->HasKey(""));
  EXPECT_EQ(this->store->GetInt("", 0), 3);
  EXPECT_FALSE(this->store->HasKey(" "));

  // The same null pointer as a value: stored as NULL it could not be told from a missing text, and
  // the read below would give "default".
  this->store->SetString("empty", std::string_view{});
  EXPECT_TRUE(this->store->HasKey("empty"));
  EXPECT_EQ(this->store->GetString("empty", "default"), "");
}

// Case and a trailing blank make a different key, and keys outside ASCII work the same way.
TYPED_TEST(PrefStoreContract, KeysMatchExactly) {
  this->store->SetInt("Coin", 1);
  this->store->SetInt("מטבעות", 2);
  EXPECT_FALSE(this->store->HasKey("coin"));
  EXPECT_FALSE(this->store->HasKey("Coin "));
  EXPECT_EQ(this->store->GetInt("Coin", 0), 1);
  EXPECT_EQ(this->store->GetInt("מטבעות", 0), 2);
}

TYPED_TEST(PrefStoreContract, AnAtomicBatchLandsWhole) {
  this->store->SetInt("coins", 500);
  // 500 - 300 leaves 200, which comes out only if the read inside the batch finds the 500.
  // Deleting an absent key must not make the batch fail.
  const bool landed = this->store->Atomically([&] {
    this->store->SetInt("coins", this->store->GetInt("coins", 0) - 300);  // reads see the batch
    this->store->SetString("owned", "[1,2]");
    this->store->DeleteKey("never-set");
  });
  EXPECT_TRUE(landed);
  EXPECT_EQ(this->store->GetInt("coins", 0), 200);
  EXPECT_EQ(this->store->GetString("owned", ""), "[1,2]");
}

TYPED_TEST(PrefStoreContract, AnExceptionUndoesTheWholeBatchAndGoesOn) {
  this->store->SetInt("coins", 500);
  this->store->SetString("owned", "[1]");
  // The inner batch has already returned when the exception is thrown, yet its write is undone
  // too, as is the DeleteAll after it. The exception itself must still reach the caller.
  EXPECT_THROW(this->store->Atomically([&] {
    this->store->SetInt("coins", 200);
    this->store->Atomically([&] { this->store->SetString("owned", "[1,2]"); });  // joins the outer batch
    this->store->DeleteAll();
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  EXPECT_EQ(this->store->GetInt("coins", 0), 500);
  EXPECT_EQ(this->store->GetString("owned", ""), "[1]");
  // The store is usable afterwards, batches included.
  EXPECT_TRUE(this->store->Atomically([&] { this->store->SetInt("coins", 1); }));
  EXPECT_EQ(this->store->GetInt("coins", 0), 1);
}

// ---- the SQLite file ----

class SqlitePrefFile : public testing::Test {
 protected:
  // The log is shared by the whole process, so it is emptied first; several tests check that it
  // has no entries or search it for a message.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override {
    // Drops a time source set by a test, so a fixed clock does not carry over to the next one.
    WallClock::SetSource({});
    Log::SetEcho(true);
  }

  // Only entries of level Error that contain the full path count; a warning about the same file
  // does not.
  bool LoggedErrorAbout(const fs::path& path) const {
    for (const LogEntry& entry : Log::Entries()) {
      if (entry.level == LogLevel::Error && entry.text.find(path.string()) != std::string::npos) return true;
    }
    return false;
  }

  // The damaged copies set aside next to `file` (without their side files).
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      // SQLite's side files are moved with their database and share its prefix. Skipping them
      // keeps the count at one per damaged file.
      const bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.starts_with(prefix) && !side) found.push_back(entry.path());
    }
    return found;
  }

  // Declared before the file path, whose initialiser reads it.
  TempDir dir;
  fs::path file = dir.Path() / "prefs.sqlite3";
};

// The inner block closes the first store, so the second one reads from the file. Opening an intact
// file must set nothing aside and log nothing.
TEST_F(SqlitePrefFile, ReopenKeepsValuesTypesAndDeletions) {
  {
    auto store = SqlitePrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 250);
    store->SetString("language", "עברית");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 250);
  EXPECT_EQ(store->GetString("language", ""), "עברית");
  EXPECT_EQ(store->GetString("coins", "not text"), "not text");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(SqlitePrefFile, OpenCreatesMissingFolders) {
  const fs::path nested = dir.Path() / "a" / "b" / "c" / "prefs.sqlite3";
  auto store = SqlitePrefStore::Open(nested);
  ASSERT_NE(store, nullptr);
  store->SetInt("x", 1);
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(store->File(), nested);
}

// A named way to leave an unusable file at the given path. The name also becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// Makes gtest show the case by its name in messages.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void MakeCorruptedStore(const fs::path& file) {
  {
    auto store = SqlitePrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 400; ++i) store->SetString("key_" + std::to_string(i), std::string(200, 'v'));
  }
  // Keep the header page, scribble over the rest.
  std::string bytes = ReadBytes(file);
  // The 400 texts of 200 bytes come to 80,000 bytes, well above these 12,288, so there are several
  // pages after the first to damage.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // The first 4096 bytes stay, so the file still starts like an SQLite database and the damage
  // shows only further in.
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
  WriteBytes(file, bytes);
}

// The first two are broken as files. The other three are valid databases whose tables are not the
// ones the store uses, and they must be set aside just the same.
const Damage kDamages[] = {
    {"NotADatabase", [](const fs::path& f) { WriteBytes(f, "these are not the bytes of a database\n"); }},
    {"Corrupted", MakeCorruptedStore},
    {"PrefsTableOfAnotherLayout", [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (a, b)"); }},
    {"KeyNotPrimary",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (key TEXT, kind TEXT, int_value, text_value)"); }},
    {"OnlyOtherTables", [](const fs::path& f) { RunSql(f, "CREATE TABLE scores (x INTEGER)"); }},
};

class DamagedPrefFile : public SqlitePrefFile, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefFile, IsMovedAsideWithItsBytesAndAFreshStoreOpens) {
  GetParam().make(file);
  // Taken before the store opens the path, to compare with the copy set aside.
  const std::string original = ReadBytes(file);
  ASSERT_FALSE(original.empty());
  // Making the damage may open a store of its own; only what the next Open logs is of interest.
  Log::Clear();

  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(LoggedErrorAbout(file));
  EXPECT_TRUE(Log::ContainsSubstring("damaged"));
  // The corrupted case had written this key, so finding it would mean old content had leaked into
  // the fresh store.
  EXPECT_FALSE(store->HasKey("key_0"));

  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), original);
  EXPECT_TRUE(LoggedErrorAbout(aside[0]));

  store->SetInt("coins", 5);
  // Closes the store before the path is opened again. The second Open must accept the fresh file,
  // so the number of copies stays at one.
  store.reset();
  store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 5);
  EXPECT_EQ(AsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPrefFile, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// Rows the store never writes; each is put in a file holding good rows.
struct BadRow {
  const char* name;
  const char* sql;
};

void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

const BadRow kBadRows[] = {
    {"KindTheTableRefuses",
     "PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES ('bad', 'float', 1, NULL)"},
    {"IntRowHoldingText", "INSERT INTO prefs VALUES ('bad', 'int', 'abc', NULL)"},
    {"IntRowBeyondInt", "INSERT INTO prefs VALUES ('bad', 'int', 4294967296, NULL)"},
    {"TextRowWithoutText", "INSERT INTO prefs VALUES ('bad', 'text', NULL, NULL)"},
    {"TextRowHoldingBytes", "INSERT INTO prefs VALUES ('bad', 'text', NULL, X'00ff')"},
};

class BadRowInPrefFile : public SqlitePrefFile, public testing::WithParamInterface<BadRow> {
 protected:
  // Rows set aside go to a file with its own suffix, so they are counted apart from whole files
  // that were set aside.
  std::vector<fs::path> BadRowFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      if (entry.path().filename().string().starts_with(file.filename().string() + ".bad-rows-"))
        found.push_back(entry.path());
    return found;
  }
};

TEST_P(BadRowInPrefFile, IsSetAsideAloneAndTheGoodRowsStay) {
  {
    auto store = SqlitePrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 250);
    store->SetString("language", "fr");
  }
  // Runs after the store above is closed, so the next Open meets the bad row among good ones.
  RunSql(file, GetParam().sql);
  Log::Clear();

  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 250);
  EXPECT_EQ(store->GetString("language", ""), "fr");
  EXPECT_FALSE(store->HasKey("bad"));
  EXPECT_TRUE(AsideFiles().empty()) << "the file itself stays";
  const auto bad = BadRowFiles();
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_TRUE(LoggedErrorAbout(bad[0])) << "the log says where the row went";
  {
    sqlite3* raw = nullptr;
    // Opened read-only, so looking at the file cannot create or change it.
    ASSERT_EQ(sqlite3_open_v2(bad[0].c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT group_concat(key) FROM prefs", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // group_concat joins the keys of all rows, so exactly "bad" shows that no good row was copied
    // along with it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "bad");
    // Must come before the connection closes: sqlite3_close refuses while a statement is still
    // open.
    sqlite3_finalize(query);
  }

  // The bad row has left the main file, so another Open finds nothing to report and makes no
  // second file.
  store->SetInt("coins", 260);
  store.reset();
  Log::Clear();
  store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 260);
  EXPECT_TRUE(Log::Entries().empty());
  EXPECT_EQ(BadRowFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadRowInPrefFile, testing::ValuesIn(kBadRows),
                         [](const testing::TestParamInfo<BadRow>& info) { return info.param.name; });

// A file the player's account may not read is not damaged: it stays, and the run keeps its
// preferences in memory. Root reads any file, so a root run checks this as "nobody".
TEST_F(SqlitePrefFile, AFileThatCannotBeReadIsLeftWhereItIsAndTheRunUsesMemory) {
  {
    auto store = SqlitePrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 250);
  }
  // Read while the permissions still allow it.
  const std::string original = ReadBytes(file);
  fs::permissions(file, fs::perms::none);
  // The folder lets anyone rename in it, so only the store's own choice keeps the file.
  fs::permissions(dir.Path(), fs::perms::all);
  // The child gives up root for good, which the test process itself must not do.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because once the user id is dropped the process may no longer change
    // its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    auto store = OpenPrefStore(file);
    // Each failed check sets its own bit, so one exit code can name several: 6 means both messages
    // were absent. The checks run here because the child's log entries exist only in its own
    // memory.
    int code = 0;
    if (dynamic_cast<MemoryPrefStore*>(store.get()) == nullptr) code |= 1;
    if (!Log::ContainsSubstring("it is left where it is")) code |= 2;
    if (!Log::ContainsSubstring("kept in memory only")) code |= 4;
    if (!fs::exists(file) || !AsideFiles().empty()) code |= 8;
    // Ends without running destructors, so the child does not remove the folder the parent still
    // needs.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not a memory store, 2: not said, 4: memory not said, 8: moved";
  // Gives the owner access again; the byte comparison and the reopening below both need it.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_TRUE(AsideFiles().empty());
  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", 0), 250);
}

TEST_F(SqlitePrefFile, DamagedFilesSetAsideInTheSameSecondAreAllKept) {
  const auto fixed = std::chrono::system_clock::from_time_t(1704164645);  // 2024-01-02 03:04:05 UTC
  // Both damaged files get the same time stamp, so the names would clash if they were built from
  // the time alone.
  WallClock::SetSource([fixed] { return fixed; });

  WriteBytes(file, "first damaged file");
  ASSERT_NE(SqlitePrefStore::Open(file), nullptr);
  // The fresh store made by the first Open is already closed, being a temporary. Its files are
  // cleared away so that the second damaged file stands alone; removing one that does not exist is
  // no error.
  fs::remove(file);
  fs::remove(fs::path(file.string() + "-wal"));
  fs::remove(fs::path(file.string() + "-shm"));
  WriteBytes(file, "second damaged file");
  ASSERT_NE(SqlitePrefStore::Open(file), nullptr);

  const fs::path first = dir.Path() / "prefs.sqlite3.damaged-20240102T030405Z";
  EXPECT_EQ(ReadBytes(first), "first damaged file");
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  // Folder entries come in no fixed order, so the second copy is whichever is not the first. Its
  // exact name is left open.
  const fs::path second = aside[0] == first ? aside[1] : aside[0];
  EXPECT_EQ(ReadBytes(second), "second damaged file");
}

TEST_F(SqlitePrefFile, SideFilesOfADamagedFileGoWithIt) {
  WriteBytes(file, "not a database");
  // A log left at the old path would lie beside the fresh database under the name SQLite looks
  // for.
  WriteBytes(fs::path(file.string() + "-wal"), "old log");
  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("anything"));

  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // The side file keeps its suffix behind the new name, so it still belongs to the copy.
  EXPECT_EQ(ReadBytes(fs::path(aside[0].string() + "-wal")), "old log");
}

struct UnusablePath {
  const char* name;
  std::function<fs::path(const fs::path& dir)> make;
};

void PrintTo(const UnusablePath& path, std::ostream* out) { *out << path.name; }

// In the first case the parent cannot become a folder because a file has its name. In the second
// the path is itself a folder, with something inside.
const UnusablePath kUnusablePaths[] = {
    {"ParentIsAFile",
     [](const fs::path& dir) {
       WriteBytes(dir / "plain-file", "x");
       return dir / "plain-file" / "prefs.sqlite3";
     }},
    {"PathIsAFolder",
     [](const fs::path& dir) {
       fs::create_directories(dir / "prefs.sqlite3" / "inside");
       return dir / "prefs.sqlite3";
     }},
};

class UnusablePrefPath : public SqlitePrefFile, public testing::WithParamInterface<UnusablePath> {};

TEST_P(UnusablePrefPath, FallsBackToAWorkingMemoryStoreAndTouchesNothing) {
  const fs::path path = GetParam().make(dir.Path());
  // Open only reports the failure, by null and a logged error; falling back to memory is the work
  // of OpenPrefStore.
  EXPECT_EQ(SqlitePrefStore::Open(path), nullptr);
  EXPECT_TRUE(LoggedErrorAbout(path));

  auto store = OpenPrefStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(dynamic_cast<MemoryPrefStore*>(store.get()), nullptr);
  store->SetInt("coins", 3);
  EXPECT_EQ(store->GetInt("coins", 0), 3);
  // For the folder case this also shows that the folder was not renamed as if it were a damaged
  // file.
  EXPECT_TRUE(AsideFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, UnusablePrefPath, testing::ValuesIn(kUnusablePaths),
                         [](const testing::TestParamInfo<UnusablePath>& info) { return info.param.name; });

TEST_F(SqlitePrefFile, OpenPrefStoreUsesTheFileWhenItCan) {
  {
    auto store = OpenPrefStore(file);
    EXPECT_NE(dynamic_cast<SqlitePrefStore*>(store.get()), nullptr);
    store->SetInt("coins", 8);
  }
  // The store above is closed by now, so the 8 can only come from the file.
  EXPECT_EQ(OpenPrefStore(file)->GetInt("coins", 0), 8);
}

// A child process writes a burst of keys and reports each write once the call has returned;
// it is killed mid-burst, and every reported write must be in the file.
TEST_F(SqlitePrefFile, EveryWriteReportedDoneSurvivesAKill) {
  // Far more than the 300 reports awaited, so the child should still be writing when it is killed.
  constexpr int kMaxWrites = 1000000;
  constexpr std::size_t kKillAfter = 300;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto store = SqlitePrefStore::Open(file);
    if (!store) _exit(2);
    for (int i = 0; i < kMaxWrites; ++i) {
      store->SetInt("write_" + std::to_string(i), i);
      // Sent only after SetInt has returned, so an index in the pipe stands for a write the store
      // claimed was done.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
  }
  // While the parent held this end open, read would never report the end of the pipe and the loop
  // below would not finish.
  close(fds[1]);

  std::vector<int> done;
  std::string pending;
  bool killed = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    // A read may stop in the middle of an int. With 4-byte ints, 6 pending bytes give one index
    // and the other 2 wait for the next read.
    while (pending.size() >= sizeof(int)) {
      int index = 0;
      std::memcpy(&index, pending.data(), sizeof index);
      done.push_back(index);
      pending.erase(0, sizeof index);
    }
    // Reading goes on after the kill until the pipe is empty, so writes reported just before the
    // child died are checked too. The flag keeps the signal to one.
    if (!killed && done.size() >= kKillAfter) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  // Waits until the child is gone, so its connection no longer holds the file when it is reopened.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(killed) << "the child stopped after " << done.size() << " writes";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  std::vector<int> missing;
  for (int index : done) {
    // No index is negative, so -1 marks a lost write.
    if (store->GetInt("write_" + std::to_string(index), -1) != index) missing.push_back(index);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << done.size() << " reported writes lost, first "
                               << missing.front();
  EXPECT_TRUE(AsideFiles().empty());
  // A database left by a killed process is not damaged: opening it must neither set it aside nor
  // log anything.
  EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(SqlitePrefFile, ABatchWithAFailedWriteIsUndoneAndReportedFailed) {
  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 500);
  // A second connection that vetoes one key makes that write fail inside the batch.
  RunSql(file,
         "CREATE TRIGGER veto BEFORE INSERT ON prefs WHEN NEW.key = 'owned' "
         "BEGIN SELECT RAISE(ABORT, 'vetoed'); END");
  // The first write succeeds and the second is vetoed. Nothing is thrown, so the false result is
  // how the caller learns that the batch was undone, the coins included.
  const bool landed = store->Atomically([&] {
    store->SetInt("coins", 200);
    store->SetString("owned", "[1,2]");
  });
  EXPECT_FALSE(landed);
  EXPECT_EQ(store->GetInt("coins", 0), 500);
  EXPECT_FALSE(store->HasKey("owned"));
  EXPECT_TRUE(LoggedErrorAbout(file));
}

TEST_F(SqlitePrefFile, AKillDuringBatchesKeepsEachBatchWholeOrAbsent) {
  // Each batch moves 7 coins into a new key; whatever the kill interrupts, the sum stays.
  constexpr int kStart = 1000000;
  constexpr int kMoved = 7;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqlitePrefStore::Open(file);
    if (!store) _exit(2);
    store->SetInt("coins", kStart);
    // 1000000 / 7 gives 142857 batches, which move 999999 coins, so the balance never goes below
    // zero.
    for (int i = 0; i < kStart / kMoved; ++i) {
      store->Atomically([&] {
        store->SetInt("coins", store->GetInt("coins", 0) - kMoved);
        store->SetInt("bought_" + std::to_string(i), kMoved);
      });
    }
    _exit(0);
  }
  // Long enough for the child to be inside its batches, well short of their end.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill";

  auto store = SqlitePrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  const int coins = store->GetInt("coins", -1);
  // The -1 default means that even the starting balance is absent, and then there is nothing to
  // check.
  ASSERT_GE(coins, 0) << "the child was killed before its first write";
  // The balance tells how many batches landed. With 999979 coins, 21 have moved, so 3 batches:
  // bought_0 to bought_2 must exist and bought_3 must not. A remainder would mean a balance no
  // whole batch could leave.
  const int batches = (kStart - coins) / kMoved;
  EXPECT_EQ((kStart - coins) % kMoved, 0);
  for (int i = 0; i < batches; ++i) ASSERT_EQ(store->GetInt("bought_" + std::to_string(i), 0), kMoved) << i;
  EXPECT_FALSE(store->HasKey("bought_" + std::to_string(batches)));
}

// ---- where the file lives ----

class EnvVar {
 public:
  // Sets a variable, or unsets it for nullopt, until the end of the scope. The old value is copied
  // at once, since setenv may invalidate the pointer from getenv. The name is kept as a pointer
  // and must outlive the object.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  // If the variable did not exist before, the saved value is empty and it is unset again, not left
  // as an empty string.
  ~EnvVar() { Set(old_); }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// nullopt stands for an unset variable, which is a different case from one set to an empty text.
struct PathCase {
  const char* name;
  std::optional<std::string> xdg_data_home;
  std::string expected;
};

void PrintTo(const PathCase& path_case, std::ostream* out) { *out << path_case.name; }

class DefaultPrefsLocation : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPrefsLocation, FollowsTheDataFolder) {
  EnvVar home("HOME", "/home/player");
  EnvVar xdg("XDG_DATA_HOME", GetParam().xdg_data_home);
  EXPECT_EQ(DefaultPrefsPath(), fs::path(GetParam().expected));
}

// Only an absolute data folder is used; unset, empty and relative values all lead to the folder
// under HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultPrefsLocation,
    testing::Values(PathCase{"DataHomeSet", "/data/player", "/data/player/ringroad/prefs.sqlite3"},
                    PathCase{"DataHomeUnset", std::nullopt, "/home/player/.local/share/ringroad/prefs.sqlite3"},
                    PathCase{"DataHomeEmpty", "", "/home/player/.local/share/ringroad/prefs.sqlite3"},
                    PathCase{"DataHomeRelative", "data", "/home/player/.local/share/ringroad/prefs.sqlite3"}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// ---- the installed store ----

class InstalledPrefs : public testing::Test {
 protected:
  // Drops a store left by earlier code in the same process, so each test starts with none
  // installed.
  void SetUp() override { Prefs::Install(nullptr); }
  void TearDown() override { Prefs::Install(nullptr); }
};

TEST_F(InstalledPrefs, WithNothingInstalledAMemoryStoreIsMadeOnce) {
  PrefStore& first = Prefs::Current();
  first.SetInt("coins", 4);
  // The same address shows that the store was made once and kept, not made anew for each call.
  EXPECT_EQ(&Prefs::Current(), &first);
  EXPECT_EQ(Prefs::Current().GetInt("coins", 0), 4);
  EXPECT_NE(dynamic_cast<MemoryPrefStore*>(&first), nullptr);
}

TEST_F(InstalledPrefs, InstallSwitchesTheStoreAndNullStartsAFreshOne) {
  auto installed = std::make_shared<MemoryPrefStore>();
  installed->SetInt("coins", 9);
  Prefs::Install(installed);
  EXPECT_EQ(&Prefs::Current(), installed.get());
  EXPECT_EQ(Prefs::Current().GetInt("coins", 0), 9);

  Prefs::Install(nullptr);
  // The local pointer still holds the old store, so its address cannot be reused and a different
  // address really means a different store.
  EXPECT_NE(&Prefs::Current(), installed.get());
  EXPECT_FALSE(Prefs::Current().HasKey("coins"));
}

}  // namespace
}  // namespace engine
