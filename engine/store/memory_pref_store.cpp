/*
 * Keeps preferences in one map whose values are either an int or a string, with every method
 * taking the same mutex. A write replaces the old value along with its type, and a read as the
 * other type gives the default. Atomically holds the mutex while its callback runs and puts back a
 * copy of the map if that throws.
 */
#include "engine/store/memory_pref_store.h"

namespace engine {

int MemoryPrefStore::GetInt(std::string_view key, int default_value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  // Null when the key holds a string: after SetString("a", "5"), GetInt("a", 1) gives 1.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : default_value;
}

void MemoryPrefStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view default_value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(default_value);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(default_value);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPrefStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

bool MemoryPrefStore::Atomically(const std::function<void()>& writes) {
  // Other threads wait here until the whole batch ends, so they never see half of it.
  std::lock_guard lock(mutex_);
  auto before = values_;  // memory writes cannot fail, so only an exception undoes them
  try {
    writes();
  } catch (...) {
    values_ = std::move(before);
    throw;
  }
  return true;
}

}  // namespace engine
