// Pointer clicks reach the top-most interactable element under the pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/soft_mask.h"
#include "engine/ui/ui_event_system.h"
#include "support/ui_fixture.h"

namespace enginetest {
namespace {

using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds presses and releases at fixed screen points and compares the names of the buttons that
// were clicked. TwoButtons supplies two overlapping buttons; a test changes the scene, clicks,
// then takes the recorded names with TakeClicks, which must also empty the list because later
// checks in the same test expect just the newer clicks. A name in the list means that button got
// the click, and an empty list means nobody did.
constexpr Vector2 kOverlap{600, 960}, kBelowOnly{380, 960}, kAboveOnly{800, 960}, kNowhere{100, 100};

// Two 400 x 400 buttons on a canvas the size of the screen: Below spans x 340..740, Above
// (the later sibling) x 440..840; both y 760..1160.
struct TwoButtons : UIScene {
  TwoButtons() {
    below = MakeButton("Below", {0, 0}, {400, 400});
    above = MakeButton("Above", {100, 0}, {400, 400});
  }
  // The button must carry an Image, since the result of the lookup is dereferenced directly.
  engine::Image& ImageOf(engine::Button& button) { return *button.GetComponent<engine::Image>(); }

  engine::Ref<engine::Button> below, above;
};

// Gives each TEST_F a fresh pair of buttons. The table of overlap cases uses TwoButtons directly
// instead, because it needs a new scene for every row.
class UIClick : public ::testing::Test, public TwoButtons {};

TEST_F(UIClick, EachPointGoesToTheTopMostElementUnderIt) {
  // At y 960 both buttons are hit in height, so x decides: 600 lies in both spans, 380 in Below's
  // 340..740 alone, 800 in Above's 440..840 alone. The point (100, 100) is outside both.
  const std::pair<Vector2, std::vector<std::string>> cases[] = {
      {kOverlap, {"Above"}}, {kBelowOnly, {"Below"}}, {kAboveOnly, {"Above"}}, {kNowhere, {}}};
  for (const auto& [point, expected] : cases) {
    ClickAt(point);
    EXPECT_EQ(TakeClicks(), expected) << point.x << ", " << point.y;
  }
}

TEST(UIClickCases, OverlapCasesDecideWhoGetsTheClick) {
  struct Case {
    const char* name;
    // The scene comes in as an argument because each case runs twice, on two separate scenes, so a
    // setup can't hold on to objects of its own.
    std::function<void(TwoButtons&)> setup;
    std::vector<std::string> expected;
  };
  // Two outcomes are easily confused: {"Below"} means the click went through the upper element,
  // while {} means the upper element swallowed it without anyone being clicked.
  const Case cases[] = {
      {"raycastTarget false passes through", [](TwoButtons& t) { t.ImageOf(*t.above).raycastTarget = false; }, {"Below"}},
      {"inactive object is not there", [](TwoButtons& t) { t.above->gameObject().SetActive(false); }, {"Below"}},
      {"disabled image is not there", [](TwoButtons& t) { t.ImageOf(*t.above).SetEnabled(false); }, {"Below"}},
      {"scaled to nothing is not there",
       [](TwoButtons& t) { t.above->transform().SetLocalScale({0, 0, 0}); }, {"Below"}},
      {"non-interactable button blocks", [](TwoButtons& t) { t.above->interactable = false; }, {}},
      {"disabled button component still blocks with its image", [](TwoButtons& t) { t.above->SetEnabled(false); }, {}},
      {"a plain panel on top blocks",
       [](TwoButtons& t) { t.MakeRect("Panel", {0, 0}, {1080, 1920})->gameObject().AddComponent<engine::Image>(); }, {}},
      {"a panel that is not a raycast target does not",
       [](TwoButtons& t) {
         t.MakeRect("Panel", {0, 0}, {1080, 1920})->gameObject().AddComponent<engine::Image>()->raycastTarget = false;
       },
       {"Above"}},
      {"first sibling is drawn below", [](TwoButtons& t) { t.above->transform().SetAsFirstSibling(); }, {"Below"}},
      {"an icon on the button passes the click up to it",
       [](TwoButtons& t) {
         // Above's centre is at x 640, so the icon spans 590..690 and the press at 600 lands on
         // it. The icon has no button of its own.
         t.MakeRect("Icon", {0, 0}, {100, 100}, &t.above->transform())->gameObject().AddComponent<engine::Image>();
       },
       {"Above"}},
      {"nested canvas with a higher own sorting order comes on top",
       [](TwoButtons& t) {
         auto nested = t.below->gameObject().AddComponent<engine::Canvas>();
         // Without this flag the sorting order has no effect, as the next case shows with an order
         // of 5. Below is the earlier sibling, so nothing else here could lift it over Above.
         nested->overrideSorting = true;
         nested->sortingOrder = 1;
       },
       {"Below"}},
      {"nested canvas without override keeps its parent's order",
       [](TwoButtons& t) { t.below->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 5; }, {"Above"}},
      {"a disabled nested canvas hides its elements",
       [](TwoButtons& t) { t.above->gameObject().AddComponent<engine::Canvas>()->SetEnabled(false); }, {"Below"}},
  };
  // Each change counts whether it comes before the first press or after one (which has
  // already looked the scene through).
  for (const Case& c : cases)
    for (const bool pressed_before : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (pressed_before ? ", after a first press" : ""));
      TwoButtons t;
      if (pressed_before) {
        t.ClickAt(kOverlap);
        ASSERT_EQ(t.TakeClicks(), std::vector<std::string>{"Above"});
      }
      c.setup(t);
      t.ClickAt(kOverlap);
      EXPECT_EQ(t.TakeClicks(), c.expected);
    }
}

TEST_F(UIClick, HigherRootCanvasTakesTheClickWhateverTheCreationOrder) {
  auto top = MakeCanvas("Top", 10);
  auto late = MakeCanvas("Late", -1);  // created last but sorted lowest
  MakeButton("OnTop", {0, 0}, {200, 200}, &top->transform());
  MakeButton("OnLate", {0, 0}, {200, 200}, &late->transform());
  // The centre of the screen lies under all four buttons, so the canvases' sorting orders have to
  // settle it.
  ClickAt({540, 960});
  EXPECT_THAT(TakeClicks(), ElementsAre("OnTop"));
}

TEST_F(UIClick, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
  engine::Input::FeedPointerDown(kBelowOnly);
  // A frame of its own lets the press be handled while the pointer is still over Below.
  world.Frame();
  engine::Input::FeedPointerMove(kAboveOnly);
  engine::Input::FeedPointerUp(kAboveOnly);
  world.Frame();
  EXPECT_THAT(TakeClicks(), IsEmpty());

  engine::Input::FeedPointerDown(kAboveOnly);  // held over frames, released in place
  world.RunFrames(3);
  engine::Input::FeedPointerUp(kAboveOnly);
  world.Frame();
  EXPECT_THAT(TakeClicks(), ElementsAre("Above"));
}

TEST_F(UIClick, ClickOnReferenceFindsTheElementAtAnyScreenSize) {
  auto corner = MakeButton("Corner", {0, 0}, {100, 100});
  auto& rect = corner->rectTransform();
  // With an anchored position of zero the button's upper-right corner sits on the canvas's corner,
  // so its centre lands on other pixels at each screen size.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};  // pinned to the upper-right corner
  for (const auto& [w, h] : {std::pair{1080, 1920}, {540, 960}, {1440, 3200}, {1920, 1080}}) {
    engine::Screen::SetSize(w, h);
    ASSERT_TRUE(engine::FeedClickOn(*corner));
    world.Frame();
    ASSERT_TRUE(engine::FeedClickOn(above->gameObject()));
    world.Frame();
    // No frame follows this call, unlike the two FeedClickOn calls: its click is already in the
    // list taken next. Below's centre is x 540, inside Above's span, hence the second "Above".
    ASSERT_TRUE(engine::ClickNow(world, below->gameObject()));  // its centre lies under Above
    EXPECT_THAT(TakeClicks(), ElementsAre("Corner", "Above", "Above")) << w << " x " << h;
  }
}

TEST_F(UIClick, ListenerThatThrowsIsLoggedAndTheNextListenerStillRuns) {
  above->onClick.AddListener([] { throw std::runtime_error("broken handler"); });
  above->onClick.AddListener([this] { clicks.push_back("after"); });
  ClickAt(kAboveOnly);
  EXPECT_THAT(TakeClicks(), ElementsAre("Above", "after"));
  EXPECT_TRUE(Logged("Exception in Button.onClick: broken handler"));
}

TEST_F(UIClick, ClickOutsideASoftMaskMissesTheMaskedChild) {
  auto window = MakeRect("Window", {0, 0}, {200, 200});  // x 440..640
  window->gameObject().AddComponent<engine::SoftMask>();
  MakeButton("Masked", {100, 0}, {400, 400}, &window->transform());  // x 440..840, shown up to 640
  ClickAt({800, 960});  // on the masked button, outside the mask: Above gets it
  // Window is the latest sibling, so Masked lies over Above wherever the mask lets it show.
  ClickAt({600, 960});  // inside the mask
  EXPECT_THAT(TakeClicks(), ElementsAre("Above", "Masked"));
}

TEST_F(UIClick, ButtonDestroyedByItsOwnClickIsSafe) {
  // The object goes away while its own event is still being raised. The click that caused it must
  // stay recorded, and the next click at the overlap must find Below.
  above->onClick.AddListener([this] { world.DestroyImmediate(above->gameObject()); });
  ClickAt(kAboveOnly);
  ClickAt(kOverlap);
  EXPECT_THAT(TakeClicks(), ElementsAre("Above", "Below"));
}

TEST_F(UIClick, RaycastListsEveryTargetFromTheTop) {
  auto& events = engine::UIEventSystem::Of(world);
  const auto hits = events.RaycastAll(kOverlap);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->gameObject().name(), "Above");
  EXPECT_EQ(hits[1]->gameObject().name(), "Below");
  EXPECT_FALSE(events.IsPointerOverUI(kNowhere));
}

}  // namespace
}  // namespace enginetest
