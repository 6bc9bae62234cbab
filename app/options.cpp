#include "app/options.h"

#include <CLI/CLI.hpp>

std::optional<GameOptions> ParseOptions(int argc, char** argv, int& exit_code) {
  GameOptions options;
  CLI::App app{"Ringroad: slide the parked cars out of the lot"};
  app.add_flag("--headless", options.headless, "Run without a window or sound device, on the simulated clock");
  app.add_option("--seconds", options.seconds, "Run this many seconds of game time, then quit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--prefs", options.prefsPath, "Preference file (default: the user's data folder)");
  app.add_option("--assets", options.assetsDir, "Resource folder (default: assets beside the executable)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exit_code = app.exit(e);
    return std::nullopt;
  }
  return options;
}
