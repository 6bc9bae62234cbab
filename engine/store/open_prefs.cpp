/*
 * Works out the default preferences path from the environment and opens the store, using a memory
 * store when SQLite cannot provide one.
 */
#include "engine/store/open_prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/sqlite_pref_store.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable; here unset and empty look the same.
  return value != nullptr ? value : "";
}

fs::path HomeFolder() {
  const std::string home = Env("HOME");
  if (!home.empty()) return home;
  // Without HOME the user database is asked. If that fails too, the result is empty and the
  // default path becomes relative to the working directory.
  const passwd* user = getpwuid(getuid());
  if (user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return {};
}
}  // namespace

fs::path DefaultPrefsPath() {
  const fs::path data = Env("XDG_DATA_HOME");
  const fs::path base = data.is_absolute() ? data : HomeFolder() / ".local" / "share";
  return base / "ringroad" / "prefs.sqlite3";
}

std::unique_ptr<PrefStore> OpenPrefStore(const fs::path& file) {
  if (auto store = SqlitePrefStore::Open(file)) return store;
  Log::Error("Preferences are kept in memory only for this session: changes will be lost when the game closes.");
  return std::make_unique<MemoryPrefStore>();
}

}  // namespace engine
