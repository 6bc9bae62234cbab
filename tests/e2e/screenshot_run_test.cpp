// The executable's picture options: a headless run draws offscreen only when asked for a
// screenshot, writes the last frame at the asked size, and says so when it cannot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/image_codec.h"
#include "game_process.h"

namespace {
namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::RunGame;

// Runs the game as a separate process and judges it by its exit code, its printed output and the
// picture file it leaves. The fixture builds the shared part of each command line, a one-second
// headless run with its preference store in the test's own folder, and each test appends its
// options. Tests that need a picture skip when the run reports that offscreen rendering is
// unavailable; the others run on any machine.
class ScreenshotRun : public e2e::GameProcessTest {
 protected:
  std::string Headless(const std::string& more) const {
    return "--headless --seconds 1 --prefs " + (dir_ / "prefs.sqlite3").string() + " " + more;
  }
};

TEST_F(ScreenshotRun, WritesTheLastFrameAtTheAskedSize) {
  // With no size option the picture is expected at the default 540 by 960.
  const struct {
    const char* size_option;
    int width, height;
  } cases[] = {{"", 540, 960}, {"--size 270x480", 270, 480}};
  for (const auto& c : cases) {
    const auto shot = dir_ / "shot.png";
    const GameRun run = RunGame(Headless(std::string(c.size_option) + " --screenshot " + shot.string()));
    // The skip returns from the whole test, so the remaining sizes are not tried either.
    if (run.Says("Offscreen rendering is not available")) GTEST_SKIP() << run.output;
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(run.Says("Renderer started")) << run.output;
    EXPECT_TRUE(run.Says("Screenshot written to " + shot.string())) << run.output;
    std::string error;
    const auto picture = engine::ReadImageFile(shot, &error);
    // Must stop here on failure, since the lines below dereference the picture.
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, c.width) << c.size_option;
    EXPECT_EQ(picture->height, c.height) << c.size_option;
    // Both cases use the same path; a leftover file could let the next run pass without writing
    // one.
    fs::remove(shot);
  }
}

TEST_F(ScreenshotRun, HeadlessWithoutScreenshotNeedsNoGraphics) {
  const GameRun run = RunGame(Headless(""));
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_FALSE(run.Says("Renderer started")) << run.output;
}

TEST_F(ScreenshotRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
  const auto shot = dir_ / "no-such-folder" / "shot.png";
  const GameRun run = RunGame(Headless("--screenshot " + shot.string()));
  if (run.Says("Offscreen rendering is not available")) GTEST_SKIP() << run.output;
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_TRUE(run.Says("PNG not written: cannot write " + shot.string())) << run.output;
}

TEST_F(ScreenshotRun, AFrameTooLargeForMemoryFailsTheRunWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the cap leaves";
#else
  // 3 GB of address space: the game runs, its 16384 by 16384 frame (1 GiB) cannot be read back.
  const auto shot = dir_ / "shot.png";
  // The second argument is shell text put before the command; ulimit -v counts in KiB.
  const GameRun run = RunGame(Headless("--size 16384x16384 --screenshot " + shot.string()), "ulimit -v 3000000; ");
  if (run.Says("Offscreen rendering is not available")) GTEST_SKIP() << run.output;
  EXPECT_EQ(run.exit_code, 1) << run.output;
  // Memory may run out at different stages, so either message will do.
  EXPECT_TRUE(run.Says("Screenshot not written to " + shot.string()) || run.Says("PNG not written")) << run.output;
  // The C++ runtime prints this when an exception goes uncaught.
  EXPECT_FALSE(run.Says("terminate called")) << run.output;
  EXPECT_FALSE(fs::exists(shot));
#endif
}

TEST_F(ScreenshotRun, RejectsMalformedSizes) {
  // Missing parts, zero, negative, oversized and non-numeric values.
  for (const char* size : {"540", "540x", "x960", "0x960", "540x-960", "99999x10", "axb"}) {
    const GameRun run = RunGame(Headless(std::string("--size ") + size));
    EXPECT_NE(run.exit_code, 0) << size << ": " << run.output;
  }
}

}  // namespace
