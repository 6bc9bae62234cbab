// A built level drawn offscreen by the real executable once the launch splash has gone: not
// blank, the lot in the middle, the ring road all around it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/image_codec.h"
#include "game_process.h"

namespace {
using e2e::GameRun;
using e2e::RunGame;
using BuiltLevelRender = e2e::GameProcessTest;

float Luminance(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
bool RoadLike(engine::Color c) {
  const float spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
  return Luminance(c) < 0.33f && spread < 0.08f;
}
}  // namespace

TEST_F(BuiltLevelRender, ShowsTheLotInTheMiddleWithTheRingRoadAround) {
  const auto shot = dir_ / "level.png";
  const GameRun run =
      RunGame("--headless --seconds 8 --prefs " + (dir_ / "prefs.sqlite3").string() + " --screenshot " + shot.string());
  if (run.Says("No OpenGL") || run.Says("could not create")) GTEST_SKIP() << run.output;
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto image = engine::ReadImageFile(shot);
  ASSERT_TRUE(image) << run.output;
  const int w = image->width, h = image->height;

  // Not blank or black: many colours and real contrast.
  std::set<int> colours;
  double sum = 0, sum_sq = 0;
  int samples = 0;
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) {
      const engine::Color c = engine::PixelAt(*image, x, y);
      colours.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 + static_cast<int>(c.b * 15));
      const double l = Luminance(c);
      sum += l;
      sum_sq += l * l;
      ++samples;
    }
  const double mean = sum / samples, deviation = std::sqrt(sum_sq / samples - mean * mean);
  EXPECT_GT(colours.size(), 12u);
  EXPECT_GT(mean, 0.15);
  EXPECT_GT(deviation, 0.08);

  // The middle is the lot, not road; walking out from it in each direction crosses the ring.
  EXPECT_FALSE(RoadLike(engine::PixelAt(*image, w / 2, h / 2)));
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& step : steps) {
    int road_run = 0, longest = 0;
    for (int x = w / 2, y = h / 2; x >= 0 && x < w && y >= 0 && y < h; x += step[0], y += step[1]) {
      road_run = RoadLike(engine::PixelAt(*image, x, y)) ? road_run + 1 : 0;
      longest = std::max(longest, road_run);
      if (longest >= 12) break;
    }
    EXPECT_GE(longest, 12) << "no ring road towards (" << step[0] << ", " << step[1] << ")";
  }
}
