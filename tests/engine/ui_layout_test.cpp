// Rectangles from anchors, pivot, anchored position and size; the canvas scaler; layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "support/ui_fixture.h"

namespace enginetest {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Builds small trees of rectangles with UIFixture and checks where they end up, in canvas units,
// in screen pixels or as local positions of their transforms. Queries such as CanvasRect work from
// the current values without a frame, whereas a transform read straight shows what the last layout
// pass wrote, so tests of the pass call world.Frame() first and avoid queries. Several tests
// change one tree step by step, and their expected numbers build on the steps before.
class UILayoutTest : public UIFixture {};

// The anchors mark out a box on the parent, size_delta is added to that box's size, and the pivot
// point is placed at its own fraction of the box plus the anchored offset. Pinned upper-right: the
// box is the point (1080, 1920), the pivot goes to (1070, 1900), and a size of 100 x 50 with pivot
// (1, 1) leaves the lower-left corner at (970, 1850).
TEST_F(UILayoutTest, AnchorsPivotAndSizeGiveTheRectangleOnTheCanvas) {
  struct Case {
    const char* name;
    Vector2 anchor_min, anchor_max, pivot, anchored, size_delta;
    Rect expected;  // canvas units, origin lower-left of the 1080 x 1920 canvas
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
      {"moved from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-235, 40}, {100, 100}, {255, 950, 100, 100}},
      {"pinned lower-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"pinned upper-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
      {"pivot at the upper-left corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860, 100, 100}},
      {"stretched over the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
      {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, {0, 30, 1080, 200}},
  };
  for (const Case& c : cases) {
    auto rect = MakeRect(c.name, c.anchored, c.size_delta);
    rect->anchorMin = c.anchor_min;
    rect->anchorMax = c.anchor_max;
    rect->pivot = c.pivot;
    // No frame has run since the fields were written, so the query has to take the new values into
    // account itself.
    EXPECT_TRUE(NearRect(rect->CanvasRect(), c.expected)) << c.name;
    EXPECT_TRUE(NearRect(rect->ScreenRect(), c.expected)) << c.name << " (the screen matches the reference)";
  }
}

TEST_F(UILayoutTest, ChildrenLayOutInTheirParentsRectangle) {
  auto panel = MakeRect("Panel", {0, 0}, {400, 400});  // 340..740 x 760..1160
  auto quarter = MakeRect("LowerLeftQuarter", {0, 0}, {0, 0}, &panel->transform());
  quarter->anchorMin = {0, 0};
  quarter->anchorMax = {0.5f, 0.5f};
  auto group = Make("Group", &panel->transform());  // a plain object passes the panel through
  // This shift must not show in Badge, which is anchored to the panel rather than to the group.
  // Its centre lands on the panel's upper-right corner (740, 1160), not at x 790, so its 40 x 40
  // rectangle starts at (720, 1140).
  group->transform().SetLocalPosition({50, 0, 0});
  auto badge = MakeRect("Badge", {0, 0}, {40, 40}, &group->transform());
  badge->anchorMin = badge->anchorMax = {1, 1};
  EXPECT_TRUE(NearRect(quarter->CanvasRect(), {340, 760, 200, 200}));
  EXPECT_TRUE(NearRect(badge->CanvasRect(), {720, 1140, 40, 40}));

  panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // around the panel's pivot, children too
  EXPECT_TRUE(NearRect(panel->CanvasRect(), {440, 860, 200, 200}));
  // The shared lower-left corner was 200 units from the panel's pivot (540, 960) on both axes; at
  // half scale it is 100 away, at (440, 860).
  EXPECT_TRUE(NearRect(quarter->CanvasRect(), {440, 860, 100, 100}));
}

TEST_F(UILayoutTest, OffsetsMoveOneEdgeOfAStretchedRectangle) {
  auto viewport = MakeRect("Viewport", {0, 0}, {0, 0});
  viewport->anchorMin = {0, 0};
  viewport->anchorMax = {1, 1};
  // The upper-right corner must stay put while the lower-left one moves, so the height shrinks to
  // 1920 - 210 = 1710. With a centred pivot that takes both a size delta of -210 and an anchored
  // position of 105 in y.
  viewport->SetOffsetMin({0, 210});  // leaves room for a button below
  EXPECT_TRUE(NearRect(viewport->CanvasRect(), {0, 210, 1080, 1710}));
  EXPECT_EQ(viewport->offsetMin(), Vector2(0, 210));
  EXPECT_EQ(viewport->offsetMax(), Vector2(0, 0));
  // Put back to zero first, so that the next rectangle shows the effect of the other offset alone:
  // 1080 - 80 by 1920 - 100.
  viewport->SetOffsetMin({0, 0});
  viewport->SetOffsetMax({-80, -100});
  EXPECT_TRUE(NearRect(viewport->CanvasRect(), {0, 0, 1000, 1820}));
}

// Match 0 takes the scale from the width, 1 from the height, and values between blend the two as
// powers, not as a plain average. For 1080 x 2400 the ratios are 1 and 1.25; match 0.5 gives the
// square root of 1.25, 1.118, where an average would give 1.125. The canvas size is the screen
// divided by the scale: 1080 / 1.118 is about 966.
TEST_F(UILayoutTest, CanvasScalesTheReferenceToOtherScreens) {
  struct Case {
    int width, height;
    float match, scale;
    Vector2 canvas_size;
  };
  const Case cases[] = {
      {1080, 1920, 0, 1, {1080, 1920}},        {540, 960, 0.5f, 0.5f, {1080, 1920}},
      {1080, 2400, 0, 1, {1080, 2400}},        {1080, 2400, 1, 1.25f, {864, 1920}},
      {1080, 2400, 0.5f, 1.118034f, {965.9814f, 2146.6254f}},
      {1920, 1080, 0, 1.777778f, {1080, 607.5f}},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << " x " << c.height << " match " << c.match;
    EXPECT_NEAR(canvas->size().x, c.canvas_size.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.canvas_size.y, 1e-2f);
  }
}

TEST_F(UILayoutTest, ScreenRectanglesFollowTheScale) {
  auto corner = MakeRect("Corner", {-20, -20}, {100, 100});
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  auto centred = MakeRect("Centred", {0, 0}, {100, 100});
  engine::Screen::SetSize(540, 960);
  EXPECT_TRUE(NearRect(centred->ScreenRect(), {245, 455, 50, 50}));
  // In canvas units the upper-right corner sits at (1060, 1900), so the rectangle starts at (960,
  // 1800), and half of that is (480, 900). The point tests below are in screen pixels too: x 500
  // lies within 480..530, x 470 does not.
  EXPECT_TRUE(NearRect(corner->ScreenRect(), {480, 900, 50, 50}));
  EXPECT_TRUE(NearRect(corner->CanvasRect(), {960, 1800, 100, 100}));
  EXPECT_TRUE(corner->ContainsScreenPoint({500, 920}));
  EXPECT_FALSE(corner->ContainsScreenPoint({470, 920}));
}

// The link works both ways: a new anchored position moves the transform, and a move of the
// transform is turned back into an anchored position.
TEST_F(UILayoutTest, AnchoredPositionAndTheTransformStayInStep) {
  auto parent = MakeRect("Parent", {0, 0}, {400, 400});
  auto child = MakeRect("Child", {0, 0}, {50, 50}, &parent->transform());
  child->anchorMin = child->anchorMax = {1, 0.5f};  // pinned to the parent's right edge

  // The parent's right edge is 200 from its pivot, so -30 from that edge is a local x of 170.
  child->anchoredPosition = {-30, 10};
  child->Sync();
  EXPECT_EQ(child->transform().localPosition(), engine::Vector3(170, 10, 0));  // from the parent's pivot

  // Seen from the parent's pivot at (540, 960) this is (160, 40). The anchor is at x 200, which
  // leaves an anchored position of (-40, 40).
  child->transform().SetPosition({700, 1000, 0});  // world space is screen pixels
  EXPECT_EQ(child->ScreenPosition(), Vector2(700, 1000));
  EXPECT_EQ(child->anchoredPosition, Vector2(-40, 40));

  // The right edge is now 300 from the pivot, and 300 - 40 gives the local x of 260.
  parent->sizeDelta = {600, 400};  // the right edge moves; the anchored position stays
  world.Frame();
  EXPECT_EQ(child->anchoredPosition, Vector2(-40, 40));
  EXPECT_EQ(child->transform().localPosition(), engine::Vector3(260, 40, 0));
}

// A query's own sync between frames, after a change too small to move the object, leaves
// the object as the frame pass would: a later move of the transform itself still counts.
TEST_F(UILayoutTest, AQuerysSyncBetweenFramesIsNotLostOnTheNextPass) {
  // Half of this width is 5e7, and floats of that size are 4 apart, so adding 1 rounds back to the
  // same number. The move of 64 further down is a multiple of 4 and so survives exactly.
  auto parent = MakeRect("Parent", {0, 0}, {1e8f, 400});
  auto child = MakeRect("Child", {0, 0}, {50, 50}, &parent->transform());
  child->anchorMin = child->anchorMax = {1, 0.5f};  // far right: a step of 1 is lost in the sum
  world.Frame();
  const float x = child->transform().localPosition().x;
  child->anchoredPosition = {1, 0};
  child->Sync();
  ASSERT_EQ(child->transform().localPosition().x, x) << "too small a change to show";
  // Undoes the step that could not be seen. The pass must not take this for a pending change later
  // and put the rectangle back over the transform's own move.
  child->anchoredPosition = {0, 0};
  world.Frame();
  child->transform().SetLocalPosition({x - 64, 7, 0});
  world.Frame();
  EXPECT_EQ(child->transform().localPosition(), engine::Vector3(x - 64, 7, 0)) << "the transform's own move stays";
  EXPECT_EQ(child->anchoredPosition, Vector2(-64, 7));
}

// The frame's pass keeps a flat list of each canvas's tree: every change below must still
// reach the transforms, read straight (no query, which would bring them in step itself).
TEST_F(UILayoutTest, TheFramePassFollowsChangesAnywhereInTheTree) {
  const auto local = [](const engine::Ref<RectTransform>& rect) {
    const engine::Vector3 p = rect->transform().localPosition();
    return Vector2(p.x, p.y);
  };
  auto panel = MakeRect("Panel", {0, 0}, {400, 400});
  auto group = Make("Group", &panel->transform());  // plain: passes the panel through, shifted
  // Children of the group are placed against the panel, and the shift is taken out of their local
  // positions: the panel's right edge is 200 from its pivot, so Corner gets 200 - 50 = 150.
  group->transform().SetLocalPosition({50, 0, 0});
  auto corner = MakeRect("Corner", {0, 0}, {40, 40}, &group->transform());
  corner->anchorMin = corner->anchorMax = {1, 1};
  auto label = MakeRect("Label", {0, 0}, {10, 10}, &group->transform());
  label->pivot = {0, 0.5f};
  auto text = label->gameObject().AddComponent<engine::Text>();
  text->fontSize = 40;  // 20 units per digit
  text->text = "12";
  auto fitter = label->gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto tail = MakeRect("Tail", {0, 0}, {10, 10}, &label->transform());
  // Two digits make the label 40 wide, and its pivot is on its left edge, so Tail's local x is 40.
  // With five digits it becomes 100, which shows whether the fitter's new size reaches the child
  // in the same pass.
  tail->anchorMin = tail->anchorMax = {1, 0.5f};  // on the label's right edge
  auto hidden = MakeRect("Hidden", {5, 5}, {10, 10}, &panel->transform());
  // Switched off before the first frame, so its first layout has to happen when a later step turns
  // it on.
  hidden->gameObject().SetActive(false);
  world.Frame();
  EXPECT_EQ(local(corner), Vector2(150, 200));
  EXPECT_EQ(local(tail), Vector2(40, 0));
  const engine::UILayout& layout = *world.GetService<engine::UILayout>();

  struct Step {
    const char* what;
    std::function<void()> change;
    engine::Ref<RectTransform> rect;
    Vector2 expected;  // local position after the next frame
  };
  // The steps share one tree and depend on their order. Corner's 300 after its new parent is half
  // the width of 600 set by the first step. In the last step the group keeps the x of -150 that
  // its rectangle had given it, so Label needs a local x of 150 to stay at the panel's centre.
  const Step steps[] = {
      {"a size two levels up", [&] { panel->sizeDelta = {600, 400}; }, corner, {250, 200}},
      {"a text deep down, through its fitter", [&] { text->text = "12345"; }, tail, {100, 0}},
      {"anchors set while switched off, then on",
       [&] {
         hidden->anchorMin = hidden->anchorMax = {0, 0};
         // This frame runs while the object is off, so the new anchors must still count when it is
         // switched on. They give (-300, -200) plus the anchored (5, 5).
         world.Frame();
         hidden->gameObject().SetActive(true);
       },
       hidden, {-295, -195}},
      {"a new parent", [&] { corner->transform().SetParent(&panel->transform(), false); }, corner, {300, 200}},
      // The group's own rectangle: 400 x 100 about its pivot, which goes to (-150, 0).
      {"a rectangle added to the plain parent",
       [&] { group->AddComponent<RectTransform>()->anchorMin = {0, 0.5f}; }, label, {0, 0}},
      {"that rectangle removed again",
       [&] { world.DestroyImmediate(*group->GetComponent<RectTransform>()); }, label, {150, 0}},
  };
  for (const Step& step : steps) {
    step.change();
    world.Frame();
    EXPECT_EQ(local(step.rect), step.expected) << step.what;
  }

  // The count is taken after all the structural steps, so a change of plain values must leave it
  // as it is.
  const auto builds = layout.treeBuilds();
  panel->anchoredPosition = {10, 10};  // values alone: the list stands
  world.Frame();
  EXPECT_EQ(panel->transform().localPosition(), engine::Vector3(10, 10, 0));
  EXPECT_EQ(layout.treeBuilds(), builds);
}

// The frame's pass skips objects whose inputs are as its last sync left them: after quiet
// frames, each kind of change still shows, and a pass that syncs everything afterwards (as
// the first pass does) finds nothing left to change.
TEST_F(UILayoutTest, AChangeAfterQuietFramesShowsAsAFullSyncGivesIt) {
  struct Tree {
    engine::Ref<RectTransform> panel, corner, label, tail, grid, hidden, badge;
    engine::Ref<engine::GameObject> group;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GridLayoutGroup> layout;
    // The rectangles that get read before and after a change. The case that adds a cell appends it
    // here, so its second reading is longer than the first; the comparison with the full sync is
    // what tests that cell's place.
    std::vector<engine::Ref<RectTransform>> all;
  };
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
  };
  const Case cases[] = {
      {"anchors", [](Tree& t) { t.corner->anchorMin = t.corner->anchorMax = {0, 1}; }},
      {"pivot", [](Tree& t) { t.panel->pivot = {0, 0}; }},
      {"size two levels up", [](Tree& t) { t.panel->sizeDelta = {600, 300}; }},
      {"anchored position", [](Tree& t) { t.label->anchoredPosition = {-30, 12}; }},
      {"a transform's own position", [](Tree& t) { t.badge->transform().SetLocalPosition({-200, -300, 0}); }},
      {"a plain parent's position", [](Tree& t) { t.group->transform().SetLocalPosition({-60, 5, 0}); }},
      {"another parent", [](Tree& t) { t.corner->transform().SetParent(&t.panel->transform(), false); }},
      {"switched on after a change while off",
       [&](Tree& t) {
         t.hidden->anchorMin = {0, 0};
         world.Frame();
         t.hidden->gameObject().SetActive(true);
       }},
      {"a parent switched off and on",
       [&](Tree& t) {
         t.group->SetActive(false);
         world.Frame();
         // Resized while the group is off, so the objects under the group have to catch up once it
         // returns.
         t.panel->sizeDelta = {500, 500};
         world.Frame();
         t.group->SetActive(true);
       }},
      {"the screen resized", [](Tree&) { engine::Screen::SetSize(720, 1600); }},
      {"the canvas matching the height", [&](Tree&) {
         // On the reference screen width and height give the same scale of 1, so changing the
         // match would do nothing. On a square screen they differ, 1000 / 1080 against 1000 /
         // 1920.
         engine::Screen::SetSize(1000, 1000);
         world.Frame();
         canvas->matchWidthOrHeight = 1;
       }},
      {"grid cells", [](Tree& t) { t.layout->cellSize = {50, 30}; }},
      {"a grid cell added", [&](Tree& t) { t.all.push_back(MakeRect("Cell", {0, 0}, {1, 1}, &t.grid->transform())); }},
      {"a text through its fitter", [](Tree& t) { t.text->text = "123456"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The screen and the canvas outlive each case's tree, and some cases change them, so both are
    // put back before the next tree is built.
    engine::Screen::Reset();
    canvas->matchWidthOrHeight = 0;
    Tree t;
    t.panel = MakeRect("Panel", {20, -10}, {400, 400});
    t.group = Make("Group", &t.panel->transform());
    t.group->transform().SetLocalPosition({50, 0, 0});
    t.corner = MakeRect("Corner", {0, 0}, {40, 40}, &t.group->transform());
    t.corner->anchorMin = t.corner->anchorMax = {1, 1};
    t.label = MakeRect("Label", {0, 0}, {10, 10}, &t.group->transform());
    t.label->pivot = {0, 0.5f};
    t.text = t.label->gameObject().AddComponent<engine::Text>();
    t.text->fontSize = 40;
    t.text->text = "12";
    t.label->gameObject().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    t.tail = MakeRect("Tail", {0, 0}, {10, 10}, &t.label->transform());
    t.tail->anchorMin = t.tail->anchorMax = {1, 0.5f};
    // The anchors set below stretch the grid along the panel's bottom edge, so its width is the
    // panel's plus 300 and a resized panel reaches the cells as well.
    t.grid = MakeRect("Grid", {0, 0}, {300, 200}, &t.panel->transform());
    t.grid->anchorMin = {0, 0};
    t.grid->anchorMax = {1, 0};
    t.layout = t.grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    t.layout->cellSize = {80, 40};
    t.hidden = MakeRect("Hidden", {5, 5}, {10, 10}, &t.panel->transform());
    t.hidden->gameObject().SetActive(false);
    // Badge hangs from the canvas's lower-left corner, so the cases that change the canvas size
    // show in its local position. Panel is anchored to the centre and would not move.
    t.badge = MakeRect("Badge", {30, 40}, {20, 20});
    t.badge->anchorMin = t.badge->anchorMax = {0, 0};
    t.all = {t.panel, t.corner, t.label, t.tail, t.grid, t.hidden, t.badge};
    for (int i = 0; i < 3; ++i) t.all.push_back(MakeRect("Cell", {0, 0}, {1, 1}, &t.grid->transform()));
    world.Frame();
    world.Frame();
    engine::UILayout& layout = *world.GetService<engine::UILayout>();
    // Counted after two frames with nothing changed between them, so that a third one has no work
    // left over.
    const auto syncs = layout.nodeSyncs();
    world.Frame();
    EXPECT_EQ(layout.nodeSyncs(), syncs) << "a quiet frame syncs nothing";

    // What each rectangle's transform and values read, straight (a query would sync).
    const auto read = [&t] {
      std::vector<float> values;
      for (const auto& rect : t.all) {
        const engine::Vector3 p = rect->transform().localPosition();
        values.insert(values.end(), {p.x, p.y, rect->anchoredPosition.x, rect->anchoredPosition.y, rect->sizeDelta.x,
                                     rect->sizeDelta.y});
      }
      return values;
    };
    const auto before = read();
    c.change(t);
    world.Frame();
    const auto after = read();
    EXPECT_NE(after, before) << "the change shows";
    // Makes the next pass sync every object. Had the skipping pass missed one, it would move now
    // and the two readings would differ.
    layout.ForgetSyncs();
    world.Frame();
    EXPECT_EQ(read(), after) << "a full sync changes nothing more";
    // Takes everything below the panel with it. Badge was made directly on the canvas and has to
    // go separately.
    world.DestroyImmediate(t.panel->gameObject());
    world.DestroyImmediate(t.badge->gameObject());
  }
}

TEST_F(UILayoutTest, SafeAreaIsTheScreenUnlessSetAndStaysOnIt) {
  EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 0, 1080, 1920));
  engine::Screen::SetSafeArea({0, 60, 1080, 1800});
  EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 60, 1080, 1800));
  // The area is cut to the screen, not shifted onto it: x -10..1990 becomes 0..1080, and y
  // 100..2100 becomes 100..1920, a height of 1820.
  engine::Screen::SetSafeArea({-10, 100, 2000, 2000});
  EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 100, 1080, 1820));
  engine::Screen::ClearSafeArea();
  engine::Screen::SetSize(720, 1280);
  EXPECT_EQ(engine::Screen::safeArea(), Rect(0, 0, 720, 1280));
}

TEST_F(UILayoutTest, FitterSizesALabelToItsTextInTheLayoutPass) {
  auto rect = MakeRect("Number", {0, 0}, {10, 10});
  auto label = rect->gameObject().AddComponent<engine::Text>();
  label->fontSize = 40;  // 20 units per digit with the default measures
  label->text = "1250";
  auto fitter = rect->gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  EXPECT_EQ(rect->size(), Vector2(10, 10));  // not before the pass
  world.Frame();
  // Four digits at 20 units make 80; the height of 48 is 1.2 times the font size.
  EXPECT_EQ(rect->size(), Vector2(80, 48));

  label->text = "99";
  fitter->SetEnabled(false);  // a switched-off fitter leaves the size alone
  world.Frame();
  EXPECT_EQ(rect->size(), Vector2(80, 48));
  fitter->SetEnabled(true);
  // Runs the layout pass at once, without a frame; the two digits now give a width of 40.
  engine::UILayout::RebuildNow(world);
  EXPECT_EQ(rect->size(), Vector2(40, 48));
}

TEST_F(UILayoutTest, GridPlacesCellsAndAFitterGrowsTheContentToThem) {
  auto content = MakeRect("Content", {0, 0}, {340, 0});
  content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};  // hangs from the top
  auto grid = content->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {20, 10};
  grid->padding = {10, 10, 5, 5};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  auto fitter = content->gameObject().AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  std::vector<engine::Ref<RectTransform>> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), {0, 0}, {1, 1}, &content->transform()));
  // Four cells in two columns make two rows. Counting this one would make three, and the fitted
  // height would be wrong.
  cells[4]->gameObject().SetActive(false);  // inactive children take no cell
  world.Frame();

  EXPECT_EQ(grid->rows(), 2);
  EXPECT_EQ(content->size(), Vector2(340, 5 + 80 + 10 + 80 + 5));
  // The content is 340 wide and centred on x 540. The second column starts after the padding, one
  // cell and one gap, 10 + 100 + 20 = 130; the second row ends 5 + 80 + 10 + 80 = 175 below the
  // top.
  const float left = 540 - 170, top = 1920;
  EXPECT_TRUE(NearRect(cells[0]->CanvasRect(), {left + 10, top - 5 - 80, 100, 80}));
  EXPECT_TRUE(NearRect(cells[1]->CanvasRect(), {left + 130, top - 5 - 80, 100, 80}));
  EXPECT_TRUE(NearRect(cells[2]->CanvasRect(), {left + 10, top - 5 - 170, 100, 80}));
  EXPECT_TRUE(NearRect(cells[3]->CanvasRect(), {left + 130, top - 5 - 170, 100, 80}));
}

TEST_F(UILayoutTest, ImageNativeSizeAndKeptAspect) {
  auto rect = MakeRect("Icon", {0, 0}, {300, 300});
  rect->anchorMax = {1, 1};  // stretched on one side: native size pins the anchors together
  auto image = rect->gameObject().AddComponent<engine::Image>();
  image->sprite = {"building_3", {240, 120}};
  image->SetNativeSize();
  EXPECT_EQ(rect->anchorMax, rect->anchorMin);
  EXPECT_EQ(rect->size(), Vector2(240, 120));

  rect->sizeDelta = {200, 200};
  image->preserveAspect = true;
  // The rectangle is measured from the pivot. A 2:1 picture in a 200 x 200 box keeps the full
  // width, is 100 high and stays centred, hence y -50.
  EXPECT_TRUE(NearRect(image->DrawRect(), {-100, -50, 200, 100}));
  image->preserveAspect = false;
  EXPECT_TRUE(NearRect(image->DrawRect(), {-100, -100, 200, 200}));
}

}  // namespace
}  // namespace enginetest
