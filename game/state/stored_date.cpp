/*
 * Converts between clock moments and a fixed 20-character UTC text. Parsing checks the layout
 * first, then the digits, then the calendar and clock ranges, and last whether the clock can hold
 * the moment, so each step can rely on the one before.
 */
#include "game/state/stored_date.h"

#include <chrono>
#include <cstdio>

namespace {
using namespace std::chrono;

// Reads count digits at text[pos]; false when any is not a digit.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  // The index is not checked here, so the caller must have verified the length. For "07" out goes
  // 0, then 7; a sign or a space fails.
  out = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}
}  // namespace

std::string FormatStoredDate(engine::WallClock::TimePoint moment) {
  // floor rounds towards the past, also before 1970: half a second before the epoch becomes
  // 1969-12-31T23:59:59Z, and the time of day below stays non-negative.
  const auto seconds = floor<std::chrono::seconds>(moment);
  const auto day = floor<days>(seconds);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> time{seconds - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<engine::WallClock::TimePoint> ParseStoredDate(std::string_view text) {
  // 0123456789012345678 9
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z')
    return std::nullopt;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
      !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() knows month lengths and leap years. Hour 24 and second 60 are refused.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const sys_seconds moment = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
  // The clock's time point spans only a few centuries around 1970.
  using Point = engine::WallClock::TimePoint;
  // The limits are compared in whole seconds because converting an out-of-range moment to the
  // clock's finer unit could overflow.
  if (moment <= time_point_cast<seconds>(Point::min()) || moment >= time_point_cast<seconds>(Point::max()))
    return std::nullopt;
  return time_point_cast<Point::duration>(moment);
}
