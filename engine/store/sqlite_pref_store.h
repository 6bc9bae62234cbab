#pragma once
// The preference store kept in an SQLite 3 file: one table, one row per key.
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/store/pref_store.h"

namespace engine {

struct SqlitePrefConnection;  // the open file and its prepared statements

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens `file`, or creates it and its folders. A damaged file (not a database, corrupted, or
  // of another layout) is logged and moved aside, and a fresh store is created in its place.
  // Rows the store never writes (a kind other than int or text, a value of the wrong type) are
  // moved to a file of their own and the others kept (sqlite_bad_rows.h); both moves log where
  // the file went. Null, with an error in the log, when no usable file can be had; a file that
  // cannot be read (permissions) is left where it is.
  static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& file);
  ~SqlitePrefStore() override;

  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  const std::filesystem::path& File() const { return file_; }

  // A failed read returns the default and a failed write leaves the store as it was; both are
  // logged.
  int GetInt(std::string_view key, int default_value) override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view default_value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // One SQLite transaction: committed (and synced) once when writes returns with every write
  // done, else rolled back.
  bool Atomically(const std::function<void()>& writes) override;

 private:
  SqlitePrefStore(std::filesystem::path file, std::unique_ptr<SqlitePrefConnection> connection);
  // Notes a failed write, so that the atomic batch it belongs to is rolled back.
  void Wrote(bool ok);

  std::filesystem::path file_;
  std::recursive_mutex mutex_;  // held through an atomic batch, whose writes lock it again
  int batch_depth_ = 0;         // atomic batches open on this store
  bool batch_failed_ = false;   // a write inside the open batch failed
  std::unique_ptr<SqlitePrefConnection> connection_;
};

}  // namespace engine
