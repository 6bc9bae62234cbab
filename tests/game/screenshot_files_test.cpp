/*
 * Checks on real files that a new screenshot gets a number not yet taken and that older images
 * keep their content.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "game/state/screenshot_files.h"

TEST(ScreenshotFiles, NamesSkipFilesOfEarlierRuns) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("ringroad-shots-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "TestImage1080 x 1920 0.png") << "earlier";
  std::ofstream(folder / "TestImage1080 x 1920 1.png") << "earlier";
  // Goes in as 0 and comes back as 2, the number used, because 0 and 1 are taken.
  int number = 0;
  EXPECT_EQ(NextScreenshotPath(folder, 1080, 1920, number).filename(), "TestImage1080 x 1920 2.png");
  EXPECT_EQ(number, 2);
  std::ifstream earlier(folder / "TestImage1080 x 1920 0.png");
  std::string text;
  earlier >> text;
  EXPECT_EQ(text, "earlier");
  std::filesystem::remove_all(folder);
}
