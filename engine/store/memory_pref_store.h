#pragma once
// A preference store held in memory only: for tests, and the fallback when no file can be used.
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "engine/store/pref_store.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
 public:
  int GetInt(std::string_view key, int default_value) override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view default_value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Atomically(const std::function<void()>& writes) override;

 private:
  std::recursive_mutex mutex_;  // held through an atomic batch, whose writes lock it again
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
