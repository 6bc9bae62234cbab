/*
 * Turns argv into GameOptions with CLI11. Sizes and seconds are checked during the parse, so a bad
 * one takes the same error path as an unknown flag. The size stays text until the parse succeeds,
 * then goes through ParseSize a second time.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

#include "engine/platform/application.h"

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  // Both sides need text: "x960" and "540x" stop here.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  const auto number = [](std::string_view digits, int& out) {
    // Five digits give at most 99999, which fits an int, so the from_chars result needs no test.
    if (digits.empty() || digits.size() > 5) return false;
    // Signs, spaces and a second x are refused: "540x960x2" leaves "960x2" here.
    for (char c : digits)
      if (c < '0' || c > '9') return false;
    std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return out >= 1 && out <= 16384;
  };
  // Locals keep the caller's width and height unchanged when either half fails.
  int w = 0, h = 0;
  if (!number(std::string_view(text).substr(0, x), w) || !number(std::string_view(text).substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

namespace {
// Empty when text is a finite count of seconds, 0 or more; else the reason.
std::string SecondsCheck(const std::string& text) {
  double seconds = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that does not fit: "10s" gives 10 with stop short of end,
  // which is refused below.
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  // NaN passes a plain "not negative" test; infinity would never end the run.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0)
    return "expected a finite number of seconds, 0 or more";
  return {};
}
}  // namespace

std::optional<GameOptions> ParseOptions(int argc, char** argv, int& exit_code) {
  GameOptions options;
  std::string size;
  CLI::App app{engine::Application::productName() + ": slide the parked cars out of the lot"};
  app.add_flag("--headless", options.headless, "Run without a window or sound device, on the simulated clock");
  app.add_option("--seconds", options.seconds, "Run this many seconds of game time, then quit")
      ->check(SecondsCheck);
  app.add_option("--prefs", options.prefsPath, "Preference file (default: the user's data folder)")
      ->check([](const std::string& path) { return path.empty() ? "expected a file path" : std::string(); });
  app.add_option("--assets", options.assetsDir, "Resource folder (default: assets beside the executable)");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen with the window");
  app.add_option("--size", size, "Window (or offscreen picture) size in pixels, WxH (default 540x960)")
      ->check([](const std::string& text) {
        int w = 0, h = 0;
        return ParseSize(text, w, h) ? std::string() : std::string("expected WxH, e.g. 540x960");
      });
  app.add_option("--screenshot", options.screenshotPath, "Write the last frame to this PNG file when the run ends");
  app.add_option("--input", options.inputPath,
                 "Play this script of timed input events (press, drag, release, key, tap, swipe)")
      ->check(CLI::ExistingFile);
  app.add_option("--remote-config", options.remoteConfigUrl,
                 "Fetch the remote settings (the home banner) from this http or https address");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help also arrives as a ParseError; exit prints it and returns 0, or a nonzero code for real
    // errors.
    exit_code = app.exit(e);
    return std::nullopt;
  }
  // Without --size the defaults of GameOptions stay. The text has passed its check, so the result
  // is ignored.
  if (!size.empty()) ParseSize(size, options.width, options.height);
  return options;
}
