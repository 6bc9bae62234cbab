#pragma once
// Command-line options of the ringroad executable.
#include <optional>
#include <string>

struct GameOptions {
  bool headless = false;
  std::optional<double> seconds;  // game time to run, then quit
  std::string prefsPath;          // empty: the user's data folder
  std::string assetsDir;          // empty: assets/ beside the executable
  // The window, or the offscreen picture of a headless run: portrait by default.
  int width = 540, height = 960;  // pixels
  bool fullscreen = false;
  std::string screenshotPath;  // empty: none; else the last frame is written there as PNG
  std::string inputPath;       // empty: none; else a script of timed input events to play
  std::string remoteConfigUrl;  // empty: none; else the remote-configuration document's address
};

// Parses argv; returns nullopt after printing help or an error (exit code in exit_code).
std::optional<GameOptions> ParseOptions(int argc, char** argv, int& exit_code);

// "540x960" to width and height, each 1 to 16384; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);
