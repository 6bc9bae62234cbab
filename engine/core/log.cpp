/*
 * Stores each line in a bounded queue and echoes it to stderr while echo is on. The queue, the
 * echo flag and the mutex are shared by the whole process, and the mutex is held whenever the
 * other two are read or changed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace engine {
namespace {
// A function-local static is built on first use, so code that logs during static initialization
// finds it ready.
std::deque<LogEntry>& Kept() {
  static std::deque<LogEntry> entries;
  return entries;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

std::mutex& Log::Mutex() {
  static std::mutex mutex;
  return mutex;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // Not recursive: code running under this lock must not call Log again.
  std::lock_guard lock(Mutex());
  auto& kept = Kept();
  kept.push_back({level, std::string(text)});
  if (kept.size() > kMaxKept) kept.pop_front();
  // The view need not end in a NUL, so its length is passed as the precision.
  if (Echo()) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

std::vector<LogEntry> Log::Entries() {
  std::lock_guard lock(Mutex());
  // Copied under the lock, so later writes do not change what the caller holds.
  return {Kept().begin(), Kept().end()};
}

bool Log::Contains(std::string_view exact_text) {
  std::lock_guard lock(Mutex());
  return std::any_of(Kept().begin(), Kept().end(), [&](const LogEntry& e) { return e.text == exact_text; });
}

bool Log::ContainsSubstring(std::string_view part) {
  std::lock_guard lock(Mutex());
  return std::any_of(Kept().begin(), Kept().end(),
                     [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
}

void Log::Clear() {
  std::lock_guard lock(Mutex());
  Kept().clear();
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(Mutex());
  Echo() = echo;
}

}  // namespace engine
