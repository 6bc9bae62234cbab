/*
 * Renames a file and its side files to a free, time-stamped name in the same directory. MoveAside
 * gets that name from FreeNameBeside, then renames the main file before the side files, and the
 * first rename to fail ends it with the reason in error.
 */
#include "engine/store/move_aside.h"

#include <array>
#include <ctime>
#include <system_error>

#include "engine/core/wall_clock.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kSideSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxTries = 1000;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
  std::tm utc{};
  // The reentrant form fills our own struct, not a buffer shared between threads.
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text.data(), length);
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  // Appends to the file name itself, "a.db" to "a.db-wal"; operator/ would add a directory level.
  result += suffix;
  return result;
}

// A name that is free for the file and for each of its side files.
bool IsFree(const fs::path& candidate) {
  std::error_code ec;
  // Looks at a link itself, not its target, so a dangling link still counts as taken.
  if (fs::exists(fs::symlink_status(candidate, ec))) return false;
  for (const char* suffix : kSideSuffixes) {
    if (fs::exists(fs::symlink_status(WithSuffix(candidate, suffix), ec))) return false;
  }
  return true;
}
}  // namespace

std::optional<fs::path> FreeNameBeside(const fs::path& file, std::string_view tag, std::string& error) {
  const std::string base = file.string() + "." + std::string(tag) + "-" + UtcStamp();
  for (int n = 1; n <= kMaxTries; ++n) {
    // The stamp counts whole seconds, so a second call within one can meet a taken name: the tries
    // run plain, "-2", "-3", up to "-1000".
    fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (IsFree(candidate)) return candidate;
  }
  error = "no free name beside it";
  return std::nullopt;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::optional<fs::path> name = FreeNameBeside(file, "damaged", error);
  if (!name) return std::nullopt;
  const fs::path& aside = *name;

  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = "renaming it to " + aside.string() + " failed: " + ec.message();
    return std::nullopt;
  }
  // Side files go with it: a journal left behind would be replayed into the fresh store.
  for (const char* suffix : kSideSuffixes) {
    const fs::path side = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, WithSuffix(aside, suffix), ec);
    if (ec) {
      error = "renaming " + side.string() + " failed: " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace engine
