// The small overlays of the running game: the ad-loading line and its 20 s timer, the toast's
// animation that removes it, and the splash that is destroyed once it is switched off.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/ad_loader_panel_controller.h"
#include "startup_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;

// The helpers look the panel and the toast up through GameManager::Instance on each call, so they
// work only after a launch and follow the new game when a test launches again.
class SmallOverlaysTest : public state_test::StartupTest {
 protected:
  // The language goes back to English before the base class tears the game down, so a test that
  // ended in Hebrew does not hand that choice on.
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    StartupTest::TearDown();
  }
  engine::GameObject& AdPanel() { return *GameManager::Instance->adLoaderPanel; }
  AdLoaderPanelController& AdController() { return *AdPanel().GetComponent<AdLoaderPanelController>(); }
  // Null means that the canvas has no toast at the moment, which is how the tests see that it was
  // removed.
  engine::GameObject* Toast() {
    engine::Transform* toast = GameManager::Instance->canvas->transform().Find("Toast");
    return toast ? &toast->gameObject() : nullptr;
  }
};

// Counts matches that do not overlap, since the search resumes behind the last match: "......"
// holds "..." twice, "...." once. The part must not be empty, or the search would stay at one
// place and not end.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace

TEST_F(SmallOverlaysTest, TheAdLoadingLineEndsInOneEllipsisInEachLanguage) {
  const struct {
    GameLanguage language;
    const char* text;
  } cases[] = {
      {GameLanguage::English, "Loading Ad..."},
      {GameLanguage::French, "Chargement de la pub..."},
      {GameLanguage::Hebrew, "...תמוסרפ ןעוט"},  // display order: the reading end is on the left
  };
  LaunchAndSettle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GeneralDataManager::SetSelectedLanguage(c.language);
    // Switching the panel on must set the line at once, as no frame runs before the check. It is
    // switched off after each language so that the next pass is a new showing.
    AdPanel().SetActive(true);
    EXPECT_EQ(AdController().LoadingText->text, c.text);
    EXPECT_EQ(Count(AdController().LoadingText->text, "..."), 1);
    AdPanel().SetActive(false);
  }
}

TEST_F(SmallOverlaysTest, AnEllipsisIsAddedOnlyToATextWithoutOne) {
  const struct {
    const char* text;
    bool rightToLeft;
    const char* shown;
  } cases[] = {
      {"Loading Ad", false, "Loading Ad..."},
      {"Loading Ad...", false, "Loading Ad..."},
      {"Loading Ad\u2026", false, "Loading Ad\u2026"},
      {"ןעוט", true, "...ןעוט"},
      {"...ןעוט", true, "...ןעוט"},
      {"\u2026ןעוט", true, "\u2026ןעוט"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdLoaderPanelController::WithEllipsis(c.text, c.rightToLeft), c.shown) << c.text;
}

TEST_F(SmallOverlaysTest, TheAdOverlaySwitchesItselfOff20SecondsAfterEachShowing) {
  LaunchAndSettle();
  AdPanel().SetActive(true);
  // The two checks stand on both sides of the limit: 19.9 s is still showing, 19.9 + 0.2 = 20.1 s
  // is over.
  world().RunSeconds(19.9);
  EXPECT_TRUE(AdPanel().activeSelf());
  world().RunSeconds(0.2);
  EXPECT_FALSE(AdPanel().activeSelf());
}

TEST_F(SmallOverlaysTest, TheAdOverlaySwitchedOffEarlyLosesItsTimerAndCountsAFresh20WhenShownAgain) {
  LaunchAndSettle();
  AdPanel().SetActive(true);
  world().RunSeconds(10);
  AdPanel().SetActive(false);
  EXPECT_FALSE(AdController().IsInvoking("DisablePanel"));
  world().RunSeconds(5);
  AdPanel().SetActive(true);
  world().RunSeconds(19.8);  // 34.8 s after the first showing: its timer would have gone off long ago
  EXPECT_TRUE(AdPanel().activeSelf());
  // 19.8 + 0.3 = 20.1 s after the second showing, so the panel goes by the new timer.
  world().RunSeconds(0.3);
  EXPECT_FALSE(AdPanel().activeSelf());
}

TEST_F(SmallOverlaysTest, TheToastFadesInStaysAndItsAnimationRemovesIt) {
  LaunchAndSettle();
  GameManager::Instance->MakeToast("Saved");
  ASSERT_TRUE(Toast());
  auto message = Toast()->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
  EXPECT_LT(message->color.a, 0.01f) << "it fades in";
  world().RunSeconds(1);
  ASSERT_TRUE(Toast());
  EXPECT_EQ(message->text, "Saved");
  EXPECT_NEAR(message->color.a, 1, 1e-3);
  EXPECT_TRUE(Toast()->GetComponent<engine::Animation>()->IsPlaying());
  // The toast is now 1.8 s old and partly faded. The next 0.2 s bring it to 2 s, by which time it
  // must be gone.
  world().RunSeconds(0.8);
  ASSERT_TRUE(Toast());
  EXPECT_LT(message->color.a, 0.6f) << "fading out";
  world().RunSeconds(0.2);
  EXPECT_FALSE(Toast()) << "the animation's last event removed it";
}

TEST_F(SmallOverlaysTest, TheSplashIsDestroyedWheneverItIsSwitchedOff) {
  const struct {
    const char* name;
    std::function<void(engine::World&)> until;
  } cases[] = {
      {"after its 7 s", [](engine::World& world) { world.RunSeconds(7.1); }},
      {"switched off early",
       [](engine::World& world) {
         // With the second before it, the splash is 3 s old here, well short of its 7 s, so only
         // the switching off can explain its removal. The frame afterwards gives the destruction
         // time to happen.
         world.RunSeconds(2);
         GameManager::Instance->splashScreen->SetActive(false);
         world.Frame();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new game, as the splash of the last one is gone. Tearing down first and
    // setting up again keeps the calls paired with those the test framework makes around the whole
    // test.
    TearDown();
    SetUp();
    Launch();
    world().RunSeconds(1);
    ASSERT_TRUE(GameManager::Instance->IS_SplashScreenEnable());
    c.until(world());
    EXPECT_FALSE(GameManager::Instance->splashScreen) << "destroyed";
    EXPECT_FALSE(world().Find("Splash"));
  }
}
