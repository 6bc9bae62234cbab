#pragma once
// The engine log: every line has a level and its exact text. Lines go to stderr
// and are kept in memory so that tests can read them.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Reading for tests.
  static std::vector<LogEntry> Entries();
  static bool Contains(std::string_view exact_text);
  static bool ContainsSubstring(std::string_view part);
  static void Clear();

  // Echo to stderr (on by default; tests may switch it off to keep output short).
  static void SetEcho(bool echo);
  // Lines kept in memory at most; older lines are dropped first.
  static constexpr std::size_t kMaxKept = 20000;

 private:
  static std::mutex& Mutex();
};

}  // namespace engine
