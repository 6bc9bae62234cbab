/*
 * Forwards typed reads and writes to the preference store that is current at the moment of each
 * call, keeping no state of its own. Booleans have no type in the store, so GetBool and SetBool
 * map them to integers.
 */
#include "game/state/pref_manager.h"

#include "engine/store/pref_store.h"

int PrefManager::GetInt(std::string_view key, int defaultValue) {
  return engine::Prefs::Current().GetInt(key, defaultValue);
}

void PrefManager::SetInt(std::string_view key, int value) { engine::Prefs::Current().SetInt(key, value); }

std::string PrefManager::GetString(std::string_view key, std::string_view defaultValue) {
  return engine::Prefs::Current().GetString(key, defaultValue);
}

void PrefManager::SetString(std::string_view key, std::string_view value) {
  engine::Prefs::Current().SetString(key, value);
}

bool PrefManager::GetBool(std::string_view key, bool defaultValue) {
  // The default passes through the same 1-or-0 mapping, so one comparison serves both cases; a
  // stored 2 reads as false.
  return engine::Prefs::Current().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefManager::SetBool(std::string_view key, bool value) { engine::Prefs::Current().SetInt(key, value ? 1 : 0); }

bool PrefManager::HasKey(std::string_view key) { return engine::Prefs::Current().HasKey(key); }

void PrefManager::DeleteKey(std::string_view key) { engine::Prefs::Current().DeleteKey(key); }

// This also removes theme selections and owned lists, which then read as theme 1 and [1].
void PrefManager::Clear() { engine::Prefs::Current().DeleteAll(); }

bool PrefManager::Atomically(const std::function<void()>& writes) { return engine::Prefs::Current().Atomically(writes); }
