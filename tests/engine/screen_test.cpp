// The screen's display count: SDL's when video is up, else one; tests may set it.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Screen::Reset(); }
};

TEST_F(ScreenTest, DisplayCountIsOneHeadlessAndTakesASetCount) {
  EXPECT_EQ(engine::Screen::displayCount(), 1);  // no video, or the offscreen driver's one display
  engine::Screen::SetDisplayCount(2);
  EXPECT_EQ(engine::Screen::displayCount(), 2);
  engine::Screen::SetDisplayCount(0);
  EXPECT_EQ(engine::Screen::displayCount(), 1);
  engine::Screen::SetDisplayCount(3);
  engine::Screen::ClearDisplayCount();
  EXPECT_EQ(engine::Screen::displayCount(), 1);
  engine::Screen::SetDisplayCount(3);
  engine::Screen::Reset();
  EXPECT_EQ(engine::Screen::displayCount(), 1);
}

}  // namespace
