#pragma once
// Shared by the UI tests: a 1080 x 1920 screen with a root canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/math/rect.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_feed.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace enginetest {

inline ::testing::AssertionResult NearRect(engine::Rect actual, engine::Rect expected, float epsilon = 1e-3f) {
  const bool near = std::abs(actual.x - expected.x) < epsilon && std::abs(actual.y - expected.y) < epsilon &&
                    std::abs(actual.width - expected.width) < epsilon && std::abs(actual.height - expected.height) < epsilon;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.width << " x "
                                       << actual.height << ") is not (" << expected.x << ", " << expected.y << ", "
                                       << expected.width << " x " << expected.height << ")";
}

// A world on a simulated clock with a root canvas, and UI objects made in one line. Input,
// the screen and the font measures start fresh with every scene.
class UIScene {
 public:
  UIScene() : world(std::make_unique<engine::SimulatedClock>(1.0 / 60.0)) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::SetFontMetrics({});
    canvas = MakeCanvas("Canvas");
  }
  virtual ~UIScene() {
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::Log::SetEcho(true);
  }
  UIScene(const UIScene&) = delete;
  UIScene& operator=(const UIScene&) = delete;

  engine::Ref<engine::GameObject> Make(std::string name, engine::Transform* parent = nullptr) {
    return world.CreateGameObject(std::move(name), parent);
  }

  engine::Ref<engine::Canvas> MakeCanvas(std::string name, int sorting_order = 0) {
    auto object = Make(std::move(name));
    auto made = object->AddComponent<engine::Canvas>();
    made->sortingOrder = sorting_order;
    return made;
  }

  // A UI object under parent (the scene's canvas when null) at an anchored position from
  // the parent's centre, of the given size.
  engine::Ref<engine::RectTransform> MakeRect(std::string name, engine::Vector2 at, engine::Vector2 size,
                                          engine::Transform* parent = nullptr) {
    auto object = Make(std::move(name), parent ? parent : &canvas->transform());
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return rect;
  }

  // A button with an image that notes its name in `clicks` on each click.
  engine::Ref<engine::Button> MakeButton(std::string name, engine::Vector2 at, engine::Vector2 size,
                                         engine::Transform* parent = nullptr) {
    auto rect = MakeRect(name, at, size, parent);
    rect->gameObject().AddComponent<engine::Image>();
    auto button = rect->gameObject().AddComponent<engine::Button>();
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  // Feeds a click at a screen point and runs the frame that delivers it.
  void ClickAt(engine::Vector2 screen) {
    engine::FeedClickAt(screen);
    world.Frame();
  }
  std::vector<std::string> TakeClicks() { return std::exchange(clicks, {}); }

  static bool Logged(std::string_view exact_text) { return engine::Log::Contains(exact_text); }

  std::vector<std::string> clicks;  // declared before the world: outlives it
  engine::World world;
  engine::Ref<engine::Canvas> canvas;
};

class UIFixture : public ::testing::Test, public UIScene {};

}  // namespace enginetest
