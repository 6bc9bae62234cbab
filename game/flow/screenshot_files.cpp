/*
 * Picks the screenshot folder from the environment and probes the disk for an unused numbered
 * name; it creates neither folder nor file.
 */
#include "game/flow/screenshot_files.h"

#include <cstdlib>

#include "engine/platform/application.h"

std::filesystem::path ScreenshotFolder() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  const std::string product = engine::Application::productName();
  // Only an absolute path counts: an unset, empty or relative value falls through to the next
  // choice.
  if (pictures && *pictures == '/') return std::filesystem::path(pictures) / product;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::filesystem::path(home) / "Pictures" / product;
  return std::filesystem::current_path() / "screenshots";
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder, int width, int height, int& number) {
  // With number at 3 and files 3 and 4 present, the result is file 5 and number stays 5.
  for (;; ++number) {
    auto path = folder / ("TestImage" + std::to_string(width) + " x " + std::to_string(height) + " " +
                          std::to_string(number) + ".png");
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return path;
  }
}
