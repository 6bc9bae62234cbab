#pragma once
// Where the game keeps its preferences, and opening them without ever failing.
#include <filesystem>
#include <memory>

#include "engine/store/pref_store.h"

namespace engine {

// $XDG_DATA_HOME/ringroad/prefs.sqlite3, or $HOME/.local/share/ringroad/prefs.sqlite3 when
// XDG_DATA_HOME is unset, empty or not an absolute path.
std::filesystem::path DefaultPrefsPath();

// The SQLite store in `file`; when no usable file can be had, a memory store (logged as an
// error: preferences then last only until the game closes). Never null.
std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& file);

}  // namespace engine
