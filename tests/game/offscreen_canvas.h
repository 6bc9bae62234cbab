#pragma once
// Draws a test's world offscreen at the 1080 x 1920 canvas size, for tests that look at what a
// screen or popup shows. Open() fails (the test should skip) where no offscreen OpenGL
// context can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/platform/window.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "support/offscreen_window.h"

namespace ui_test {

class OffscreenCanvas {
 public:
  static constexpr int kWidth = 1080, kHeight = 1920;

  // Empty on success, else why no context could be made.
  std::string Open(engine::World& world) {
    std::string error;
    window_ = enginetest::OpenOffscreenWindow(kWidth, kHeight, error);
    if (!window_) return error.empty() ? "no window" : error;
    renderer_ = engine::Renderer::Attach(world, window_);
    if (!renderer_) return "no renderer";
    renderer_->presentFrames = false;
    engine::UIRenderer::Attach(world);
    return {};
  }
  void Close() {
    renderer_ = nullptr;
    window_.reset();
  }

  // The last drawn frame; rows top to bottom as in a picture file.
  engine::Texture Read() const { return renderer_->ReadPixels(); }
  // Keeps the frame in the temporary folder for a look and prints where.
  static void Keep(const engine::Texture& frame, const std::string& name) {
    const auto picture = std::filesystem::temp_directory_path() / (name + ".png");
    engine::WritePng(frame, picture);
    std::cout << "[ picture  ] " << picture.string() << "\n";
  }

  // Pixels within tolerance of colour in a screen rectangle (origin bottom left), and how
  // many pixels the rectangle holds on screen.
  static std::pair<int, int> PixelsLike(const engine::Texture& frame, engine::Rect area, engine::Color colour,
                                        float tolerance = 0.1f) {
    int hits = 0, total = 0;
    const int yMin = std::max(0, static_cast<int>(std::ceil(area.yMin())));
    const int yMax = std::min(frame.height, static_cast<int>(area.yMax()));
    const int xMin = std::max(0, static_cast<int>(std::ceil(area.xMin())));
    const int xMax = std::min(frame.width, static_cast<int>(area.xMax()));
    for (int y = yMin; y < yMax; ++y)
      for (int x = xMin; x < xMax; ++x, ++total) {
        const engine::Color c = engine::PixelAt(frame, x, frame.height - 1 - y);
        if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
            std::abs(c.b - colour.b) <= tolerance)
          ++hits;
      }
    return {hits, total};
  }

  // The label's text is drawn inside its own rectangle: pixels of its colour cover a
  // reasonable share of it and spread over both halves of it.
  static void ExpectTextInside(const engine::Texture& frame, const engine::Text& label) {
    SCOPED_TRACE(label.gameObject().name() + ": \"" + label.text + "\"");
    EXPECT_FALSE(label.text.empty());
    const engine::Rect area = label.rectTransform().ScreenRect();
    const auto [hits, total] = PixelsLike(frame, area, label.color);
    EXPECT_GT(total, 0) << "the label is on screen";
    EXPECT_GT(hits, total / 40) << "text pixels inside the label";
    EXPECT_LT(hits, total * 3 / 4) << "not a filled box";
    const engine::Rect left = engine::Rect::MinMax(area.xMin(), area.yMin(), area.center().x, area.yMax());
    const engine::Rect right = engine::Rect::MinMax(area.center().x, area.yMin(), area.xMax(), area.yMax());
    EXPECT_GT(PixelsLike(frame, left, label.color).first, hits / 8);
    EXPECT_GT(PixelsLike(frame, right, label.color).first, hits / 8);
  }

 private:
  std::shared_ptr<engine::Window> window_;
  engine::Renderer* renderer_ = nullptr;
};

}  // namespace ui_test
