#pragma once
// Command-line options of the ringroad executable.
#include <optional>
#include <string>

struct GameOptions {
  bool headless = false;
  std::optional<double> seconds;  // game time to run, then quit
  std::string prefsPath;          // empty: the user's data folder
  std::string assetsDir;          // empty: assets/ beside the executable
};

// Parses argv; returns nullopt after printing help or an error (exit code in exit_code).
std::optional<GameOptions> ParseOptions(int argc, char** argv, int& exit_code);
