// Screen capture: the installed frame source written as PNG, and the log lines when it cannot be.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/screen_capture.h"

namespace enginetest {
namespace {

using engine::ScreenCapture;

// The frame source and the log are reached through static calls and outlive a test, so the fixture
// resets both around each one: the constructor empties the log before the body looks for lines in
// it, and the destructor takes out whatever source the body installed. That matters because a
// source may capture a local of the test by reference.
class ScreenCaptureTest : public ::testing::Test {
 protected:
  ScreenCaptureTest() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  ~ScreenCaptureTest() override {
    ScreenCapture::SetSource({});
    std::filesystem::remove_all(folder_);
    engine::Log::SetEcho(true);
  }
  std::filesystem::path Folder() {
    std::filesystem::create_directories(folder_);
    return folder_;
  }

 private:
  // The test's name keeps the two tests' folders apart. current_test_info() is null outside a
  // running test, so this initializer needs a fixture built by gtest.
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                  ("ringroad_capture_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ScreenCaptureTest, CaptureWithoutARendererWritesNothingAndSaysSo) {
  const auto path = Folder() / "TestImage1080 x 1920 0.png";
  EXPECT_FALSE(ScreenCapture::Capture(path.string()));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(engine::Log::Contains("Screen capture to " + path.string() +
                                    " skipped: no renderer to read the frame from"));
}

TEST_F(ScreenCaptureTest, CaptureWritesTheRenderersFrameAsPng) {
  // One green pixel off centre in a red picture shows a flip in either direction as well as
  // swapped channels. Four bytes a pixel put it at index 4.
  engine::Texture frame = engine::SolidTexture(4, 2, {1, 0, 0, 1});
  frame.rgba[4] = 0, frame.rgba[5] = 255, frame.rgba[6] = 0;  // the second pixel of the top row is green
  ScreenCapture::SetSource([&] { return std::optional<engine::Texture>(frame); });
  const auto path = Folder() / "shot.png";
  ASSERT_TRUE(ScreenCapture::Capture(path.string()));
  const auto read = engine::ReadImageFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 4);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->rgba, frame.rgba);

  // An installed source that returns an empty optional is a separate case from no source, with its
  // own log line.
  ScreenCapture::SetSource([] { return std::optional<engine::Texture>(); });
  EXPECT_FALSE(ScreenCapture::Capture((Folder() / "none.png").string()));
  EXPECT_TRUE(engine::Log::ContainsSubstring("the renderer has no frame"));
  EXPECT_FALSE(ScreenCapture::Capture((Folder() / "missing" / "dir" / "x.png").string()));
}

}  // namespace
}  // namespace enginetest
