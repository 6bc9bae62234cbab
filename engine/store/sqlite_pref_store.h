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
  // Null, with an error in the log, when no usable file can be had.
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

 private:
  SqlitePrefStore(std::filesystem::path file, std::unique_ptr<SqlitePrefConnection> connection);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::unique_ptr<SqlitePrefConnection> connection_;
};

}  // namespace engine
