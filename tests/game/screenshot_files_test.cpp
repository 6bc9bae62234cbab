/*
 * Checks that screenshots are numbered past files already in the folder, and that the A key saves
 * the current frame as a readable picture. The first test calls the naming function alone on a
 * temporary folder. The rest launch the game with the pictures folder redirected and a fixed frame
 * in place of rendered output, press the key through the input queue and read the files back. A
 * missing frame must produce no file and must not spoil later shots.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/image_codec.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "game/flow/screenshot_files.h"
#include "startup_fixture.h"

TEST(ScreenshotFiles, NamesSkipFilesOfEarlierRuns) {
  // The process id keeps test runs going on at the same time out of each other's folder. Leftovers
  // under a reused id are removed first.
  const auto folder = std::filesystem::temp_directory_path() / ("ringroad-shots-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "TestImage1080 x 1920 0.png") << "earlier";
  std::ofstream(folder / "TestImage1080 x 1920 1.png") << "earlier";
  // The number is both the starting point and a result: the search begins at 0, finds 0 and 1
  // taken, and leaves 2 in the variable.
  int number = 0;
  EXPECT_EQ(NextScreenshotPath(folder, 1080, 1920, number).filename(), "TestImage1080 x 1920 2.png");
  EXPECT_EQ(number, 2);
  std::ifstream earlier(folder / "TestImage1080 x 1920 0.png");
  std::string text;
  earlier >> text;
  EXPECT_EQ(text, "earlier");
  std::filesystem::remove_all(folder);
}

namespace {
// The A key in a running game, with the pictures folder in a temporary place and a small
// frame standing in for the renderer's.
class ScreenshotKeyTest : public state_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Remembered before the variable is overwritten. The optional stays empty if it was never set,
    // so TearDown can tell whether to restore it or unset it.
    if (const char* old = std::getenv("XDG_PICTURES_DIR")) oldPictures_ = old;
    pictures_ = std::filesystem::temp_directory_path() / ("ringroad-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pictures_);
    ::setenv("XDG_PICTURES_DIR", pictures_.c_str(), 1);
    engine::Screen::SetSize(4, 2);
    // The frame has the same size as the screen set above, and that size also appears in the file
    // name that Shot builds.
    frame_.emplace(engine::SolidTexture(4, 2, {0, 0, 1, 1}));
    // The source returns whatever frame_ holds at that moment, so a test can take the frame away
    // by resetting it. It captures the fixture and is replaced in TearDown.
    engine::ScreenCapture::SetSource([this] { return frame_; });
  }
  void TearDown() override {
    engine::ScreenCapture::SetSource({});
    engine::Screen::Reset();
    if (oldPictures_)
      ::setenv("XDG_PICTURES_DIR", oldPictures_->c_str(), 1);
    else
      ::unsetenv("XDG_PICTURES_DIR");
    std::filesystem::remove_all(pictures_);
    StartupTest::TearDown();
  }
  // The press and the release each get a frame of their own, so the next call counts as a new
  // press.
  void PressA() {
    engine::Input::FeedKey(engine::KeyCode::A, true);
    world().Frame();
    engine::Input::FeedKey(engine::KeyCode::A, false);
    world().Frame();
  }
  std::filesystem::path Shot(int number) const {
    return ScreenshotFolder() / ("TestImage4 x 2 " + std::to_string(number) + ".png");
  }

  std::filesystem::path pictures_;
  std::optional<std::string> oldPictures_;
  std::optional<engine::Texture> frame_;
};
}  // namespace

TEST_F(ScreenshotKeyTest, EachPressOfAWritesTheFrameToTheNextFreeFile) {
  LaunchAndSettle();
  std::filesystem::create_directories(ScreenshotFolder());
  // Number 0 is taken before the first press, so the first shot has to go to number 1.
  std::ofstream(Shot(0)) << "earlier";

  PressA();
  ASSERT_TRUE(std::filesystem::exists(Shot(1))) << "the earlier file is kept";
  const auto read = engine::ReadImageFile(Shot(1));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 4);
  EXPECT_EQ(read->height, 2);
  // The saved picture is decoded again and must match the source frame byte for byte.
  EXPECT_EQ(read->rgba, frame_->rgba);
  EXPECT_TRUE(engine::Log::Contains("[GameManager] Screenshot saved: " + Shot(1).string()));
  std::ifstream earlier(Shot(0));
  std::string text;
  earlier >> text;
  EXPECT_EQ(text, "earlier");

  world().RunFrames(3);
  EXPECT_FALSE(std::filesystem::exists(Shot(2))) << "holding or releasing the key takes none";
  PressA();
  EXPECT_TRUE(std::filesystem::exists(Shot(2)));
}

TEST_F(ScreenshotKeyTest, WithoutAFrameTheKeyWritesNothingAndLaterShotsStillWork) {
  LaunchAndSettle();
  // An empty optional stands for a renderer that has no frame to give.
  frame_.reset();
  PressA();
  EXPECT_FALSE(std::filesystem::exists(Shot(0)));
  EXPECT_FALSE(engine::Log::ContainsSubstring("[GameManager] Screenshot saved"));
  EXPECT_EQ(GameManager::Instance->TakeScreenshot(), "");

  frame_.emplace(engine::SolidTexture(4, 2, {1, 1, 1, 1}));
  const std::filesystem::path shot = GameManager::Instance->TakeScreenshot();
  ASSERT_FALSE(shot.empty());
  // Compares the folders as the file system sees them, so two spellings of one path still match.
  // The next check is a plain test of how the path begins.
  EXPECT_TRUE(std::filesystem::equivalent(shot.parent_path(), ScreenshotFolder()));
  EXPECT_EQ(shot.string().rfind(pictures_.string(), 0), 0u) << "under the pictures folder";
  EXPECT_TRUE(std::filesystem::exists(shot));
}
