// Toggles, toggle groups and scroll views driven by the pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/soft_mask.h"
#include "engine/ui/toggle.h"
#include "support/ui_fixture.h"

namespace enginetest {
namespace {

using engine::Toggle;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds clicks and drags to toggles and scroll views, runs frames, then checks component state and
// the callbacks that fired. UIControls logs each toggle notification in changes, so one
// ElementsAre covers who fired, in what order, and that nothing else did. ScrollView builds a
// masked viewport with taller content; its tests compare anchoredPosition with the pointer's
// travel. Fed input shows its effect after world.Frame(), so the expectations come after it.
class UIControls : public UIFixture {
 protected:
  engine::Ref<Toggle> MakeToggle(std::string name, Vector2 at) {
    auto rect = MakeRect(name, at, {100, 100});
    rect->gameObject().AddComponent<engine::Image>();
    auto toggle = rect->gameObject().AddComponent<Toggle>();
    // The name is copied because the parameter dies on return, while this is captured raw, so the
    // fixture must outlive any call to the listener.
    toggle->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
    return toggle;
  }
  std::vector<std::string> changes;
};

TEST_F(UIControls, ToggleFlipsOnClickAndTellsItsListeners) {
  auto sound = MakeToggle("Sound", {0, 0});
  auto mark = MakeRect("Mark", {0, 0}, {50, 50}, &sound->transform())->gameObject().AddComponent<engine::Image>();
  sound->graphic = mark;
  engine::FeedClickOn(*sound);
  world.Frame();
  EXPECT_TRUE(sound->isOn());
  EXPECT_TRUE(mark->enabled());
  engine::FeedClickOn(*sound);
  world.Frame();
  EXPECT_FALSE(mark->enabled());
  // The toggle goes back on without a record, which makes the next SetIsOn(true) a non-change. A
  // call from either line would add a third entry to changes.
  sound->SetIsOnWithoutNotify(true);
  sound->SetIsOn(true);  // no change, no call
  sound->interactable = false;
  engine::FeedClickOn(*sound);
  world.Frame();
  EXPECT_TRUE(sound->isOn());
  EXPECT_THAT(changes, ElementsAre("Sound on", "Sound off"));
}

TEST_F(UIControls, GroupKeepsExactlyOneToggleOn) {
  auto group = MakeRect("Languages", {0, 600}, {10, 10})->gameObject().AddComponent<engine::ToggleGroup>();
  auto english = MakeToggle("English", {-200, 0});
  auto french = MakeToggle("French", {0, 0});
  // Switched on silently before joining, so the group starts with one toggle on and the first
  // entry in changes comes from the click on French.
  english->SetIsOnWithoutNotify(true);
  english->SetGroup(group);
  french->SetGroup(group);
  engine::FeedClickOn(*french);
  world.Frame();
  engine::FeedClickOn(*french);  // the one that is on stays on
  world.Frame();
  EXPECT_THAT(changes, ElementsAre("English off", "French on"));
  EXPECT_THAT(group->ActiveToggles(), ElementsAre(french));
  // The same click that was refused above now switches French off and leaves the group with none
  // on.
  group->allowSwitchOff = true;
  engine::FeedClickOn(*french);
  world.Frame();
  EXPECT_FALSE(group->AnyTogglesOn());
}

// A 400 x 400 viewport (x 340..740, y 760..1160) with a 400 x 1000 content hanging from its
// top, a button on the content's first row.
class ScrollView : public UIFixture {
 protected:
  ScrollView() {
    view = MakeRect("View", {0, 0}, {400, 400});
    view->gameObject().AddComponent<engine::Image>();
    view->gameObject().AddComponent<engine::SoftMask>();
    scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    content = MakeRect("Content", {0, 0}, {400, 1000}, &view->transform());
    // With anchors and pivot at the top centre, y = 0 lines up the two top edges and a positive y
    // moves the content up. The range is 0..600, the 1000 of content less the 400 of viewport.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    scroll->content = content;
    scroll->horizontal = false;
    // Off so that a drag moves the content by exactly the pointer's distance; the inertia test
    // turns it back on.
    scroll->inertia = false;
    cell = MakeButton("Cell", {0, -50}, {400, 100}, &content->transform());
    cell->rectTransform().anchorMin = cell->rectTransform().anchorMax = {0.5f, 1};
  }
  engine::Ref<engine::RectTransform> view, content;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Button> cell;
};

TEST_F(ScrollView, DraggingMovesTheContentWithinItsBounds) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // showing the top
  engine::FeedDrag({540, 900}, {540, 1100});  // up by 200 pixels
  world.Frame();
  EXPECT_EQ(content->anchoredPosition, Vector2(0, 200));
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4f);
  // 500 pixels on top of the 200 already scrolled would give 700, so the position stops at 600.
  engine::FeedDrag({540, 800}, {540, 1300}, 2);  // past the bottom of the content
  world.Frame();
  EXPECT_EQ(content->anchoredPosition, Vector2(0, 600));
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  engine::FeedDrag({540, 1150}, {600, 100});  // back past the top; the horizontal part is off
  world.Frame();
  EXPECT_EQ(content->anchoredPosition, Vector2(0, 0));
  EXPECT_THAT(TakeClicks(), IsEmpty());
}

TEST_F(ScrollView, ATapOnACellClicksItAndADragStartedOnItScrollsInstead) {
  engine::FeedClickOn(*cell);
  world.Frame();
  EXPECT_THAT(TakeClicks(), ElementsAre("Cell"));
  // The cell's centre is (540, 1110). The content follows the pointer, so the cell is still under
  // it at release, and the drag alone must cancel the click.
  const Vector2 on_cell = cell->rectTransform().ScreenCenter();
  engine::FeedDrag(on_cell, on_cell + Vector2(0, 100));
  world.Frame();
  EXPECT_THAT(TakeClicks(), IsEmpty());
  EXPECT_EQ(content->anchoredPosition, Vector2(0, 100));
  EXPECT_FALSE(cell->isPressed());
}

TEST_F(ScrollView, CellsScrolledOutOfTheViewTakeNoClicks) {
  scroll->SetVerticalNormalizedPosition(0);  // the first row is now above the viewport
  EXPECT_EQ(content->anchoredPosition, Vector2(0, 600));
  // The centre is now at 1110 + 600 = 1710, still on the 1920-pixel screen, so it is the viewport
  // that has to block the click.
  const Vector2 on_cell = cell->rectTransform().ScreenCenter();
  EXPECT_GT(on_cell.y, 1160);
  ClickAt(on_cell);
  EXPECT_THAT(TakeClicks(), IsEmpty());
}

TEST_F(ScrollView, InertiaGlidesOnAfterAFastReleaseAndSlowsDown) {
  scroll->inertia = true;
  engine::Input::FeedPointerDown({540, 900});
  world.Frame();
  engine::Input::FeedPointerMove({540, 960});
  world.Frame();
  engine::Input::FeedPointerUp({540, 960});
  world.Frame();
  // Read after the release frame, so first holds one frame of pure glide.
  const float released = content->anchoredPosition.y;
  world.Frame();
  const float first = content->anchoredPosition.y - released;
  world.RunFrames(10);
  const float later = content->anchoredPosition.y;
  // One more frame, ten frames on, has to move the content less than first did.
  world.Frame();
  EXPECT_GT(first, 0);
  EXPECT_LT(content->anchoredPosition.y - later, first);
  world.RunFrames(600);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  EXPECT_NEAR(content->anchoredPosition.y, 600, 0.01f);  // glided to the end and held there
}

}  // namespace
}  // namespace enginetest
