/*
 * Runs the popup, screen, toast, back key and rating logic of GameManager in a launched game and
 * checks the recorded popup kinds against the popup objects. The fixture tests start on the home
 * screen, call gm directly or feed the Escape key, then compare currentOpenedPopupList,
 * ActivePopUpObj and the children of popupsParent. These can differ, because a kind may be
 * recorded without having an object. Work that waits for the frame loop, such as key input or
 * object removal, needs a frame before it is checked. The two plain tests at the end call static
 * helpers and need no game.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/state/common_game_data.h"
#include "startup_fixture.h"

using state_test::StartupTest;
using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;

namespace {
class PopupStackTest : public StartupTest {
 protected:
  // A fatal failure here keeps GoogleTest from running the test body, so the tests use gm without
  // a null check.
  void SetUp() override {
    StartupTest::SetUp();
    LaunchAndSettle();
    gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
  }
  std::vector<Popup>& List() { return GeneralDataManager::Instance->currentOpenedPopupList; }
  std::string TopName() {
    return GeneralDataManager::ActivePopUpObj ? GeneralDataManager::ActivePopUpObj->name() : "";
  }
  // Counts popup objects, not recorded kinds, so it can be 0 while List() still has an entry.
  int LayerCount() { return gm->popupsParent->transform().childCount(); }
  // The press and the release each get their own frame, so the key is up again afterwards and a
  // second call counts as a new press.
  void PressBack() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    world().Frame();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    world().Frame();
  }
  // The callback outlives this call, so it captures the flag by value.
  void SetOnline(bool online) {
    engine::Application::SetReachabilitySource([online] {
      return online ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                    : engine::NetworkReachability::NotReachable;
    });
  }
  GameManager* gm = nullptr;
};
}  // namespace

// The repeated kind lies below the top and the call passes true, which otherwise replaces the top
// popup. The unchanged list shows that the duplicate check looks below the top and comes before
// any hiding.
TEST_F(PopupStackTest, OpeningAKindThatIsOpenDoesNothing) {
  gm->Show_Popup(Popup::SettingPopUp, false);
  gm->Show_Popup(Popup::FreeCoinPopUp, false);
  gm->Show_Popup(Popup::SettingPopUp, true);
  EXPECT_EQ(List(), (std::vector<Popup>{Popup::SettingPopUp, Popup::FreeCoinPopUp}));
  EXPECT_EQ(TopName(), "FreeCoinPopUp");
  EXPECT_EQ(LayerCount(), 2);
}

// No frame runs between Hide_Popup and the checks, so the closed layer must leave popupsParent at
// once and not at the end of the frame.
TEST_F(PopupStackTest, ClosingTheTopMakesTheOneBelowTopWithinTheCall) {
  gm->Show_Popup(Popup::SettingPopUp, false);
  gm->Show_Popup(Popup::ExitPopUp, false);
  gm->Hide_Popup();
  EXPECT_EQ(TopName(), "SettingPopUp");
  EXPECT_EQ(List(), std::vector<Popup>{Popup::SettingPopUp});
  EXPECT_EQ(LayerCount(), 1);
  PressBack();  // the settings popup is top again, and the back key closes it
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(LayerCount(), 0);
  EXPECT_FALSE(GeneralDataManager::ActivePopUpObj);
}

TEST_F(PopupStackTest, OpeningWithPreviousHiddenReplacesTheTop) {
  gm->Show_Popup(Popup::SettingPopUp, false);
  gm->Show_Popup(Popup::RateUsPopUp, true);
  EXPECT_EQ(List(), std::vector<Popup>{Popup::RateUsPopUp});
  EXPECT_EQ(TopName(), "RateUsPopUp");
}

// The second kind has no object, yet passing true still closes the settings popup: one recorded
// kind, no layers.
TEST_F(PopupStackTest, KindsWithoutTemplateAreOnlyRecorded) {
  gm->Show_Popup(Popup::SettingPopUp, false);
  gm->Show_Popup(Popup::HintBuyPopUp, true);
  EXPECT_EQ(List(), std::vector<Popup>{Popup::HintBuyPopUp});
  EXPECT_EQ(LayerCount(), 0);
  gm->Show_Popup(Popup::HintBuyPopUp, true);  // a second press does nothing
  EXPECT_EQ(List(), std::vector<Popup>{Popup::HintBuyPopUp});
}

// The first half records kinds without objects, which a clear that only walked the popup objects
// would miss. A stale entry would keep that kind from opening again.
TEST_F(PopupStackTest, HideAllLeavesNoStaleKindEvenWithoutPopupObjects) {
  gm->Show_Popup(Popup::HintBuyPopUp, false);
  gm->Show_Popup(Popup::Empty, false);
  gm->HideAllPopUp();
  EXPECT_TRUE(List().empty());
  gm->Show_Popup(Popup::SettingPopUp, false);
  gm->Show_Popup(Popup::ExitPopUp, false);
  gm->HideAllPopUp();
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(LayerCount(), 0);
  EXPECT_FALSE(GeneralDataManager::ActivePopUpObj);
}

TEST_F(PopupStackTest, BackKeyRoutesByTopPopupAndScreen) {
  PressBack();  // home, no popup: the quit confirmation
  EXPECT_EQ(List(), std::vector<Popup>{Popup::ExitPopUp});

  gm->HideAllPopUp();
  gm->Show_Popup(Popup::LevelCompleteCoinReward, false);
  PressBack();  // like the victory popup's Home button: a reload behind the overlay
  EXPECT_TRUE(OverlayOn());
  world().RunSeconds(1.2);
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Home);
}

// With no overlay the same press would open the quit confirmation, so the empty list shows that
// the key was held back.
TEST_F(PopupStackTest, BackKeyDoesNothingBehindTheLoadingOverlay) {
  gm->Enable_Loading_Panel();
  PressBack();
  EXPECT_TRUE(List().empty());
}

TEST_F(PopupStackTest, BackKeyClosesTheAdPanelFirst) {
  gm->adLoaderPanel->SetActive(true);
  gm->Show_Popup(Popup::SettingPopUp, false);
  PressBack();
  EXPECT_FALSE(gm->adLoaderPanel->activeSelf());
  EXPECT_EQ(List(), std::vector<Popup>{Popup::SettingPopUp});
}

TEST_F(PopupStackTest, ScreensSwitchAndHide) {
  gm->Show_Screen(Screen::GamePlay, true);
  EXPECT_FALSE(gm->homeScreen->activeSelf());
  ASSERT_TRUE(GeneralDataManager::ActiveScreenObj);
  // This handle serves two checks: the repeated Show_Screen must keep the same object, and the
  // handle turns false once that object is destroyed.
  auto screen = GeneralDataManager::ActiveScreenObj;
  gm->Show_Screen(Screen::GamePlay, true);  // same screen: nothing
  EXPECT_TRUE(GeneralDataManager::ActiveScreenObj == screen.Get());
  gm->Hide_Screen();
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Empty);
  EXPECT_TRUE(screen) << "screens go at the end of the frame";
  world().Frame();
  EXPECT_FALSE(screen);
  EXPECT_FALSE(gm->homeScreen->activeSelf()) << "hiding the screen leaves the home screen alone";
}

TEST_F(PopupStackTest, NoInternetNoticeFollowsReachabilityChanges) {
  SetOnline(false);
  world().Frame();
  EXPECT_TRUE(gm->noInternetPopUp->activeSelf());
  SetOnline(true);
  world().Frame();
  EXPECT_FALSE(gm->noInternetPopUp->activeSelf());
}

TEST_F(PopupStackTest, ASecondToastReplacesTheFirstAtOnce) {
  gm->MakeToast("first");
  gm->NotEnoughCoinToast();
  ASSERT_EQ(gm->canvas->transform().Find("Toast") != nullptr, true);
  int toasts = 0;
  std::string text;
  // Find returns a single match, so the children are counted to prove that the first toast is
  // already gone without a frame in between.
  for (const auto& child : gm->canvas->transform().children())
    if (child->name() == "Toast") {
      ++toasts;
      text = child->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text;
    }
  EXPECT_EQ(toasts, 1);
  EXPECT_EQ(text, "Not Enough Coin!");
  world().RunSeconds(2.5);
  EXPECT_EQ(gm->canvas->transform().Find("Toast"), nullptr) << "the toast removes itself";
}

// The fourth call stores yesterday as the last date, a gap of one day. Moving the clock on by 48
// hours makes it three days, and the next call opens the popup.
TEST_F(PopupStackTest, RatingGateWaitsThreeCallsAndThreeDays) {
  SetOnline(true);
  for (int call = 1; call <= 3; ++call) {
    gm->Show_Rate_Popup();
    EXPECT_TRUE(List().empty()) << "call " << call;
  }
  gm->Show_Rate_Popup();  // seeds yesterday; one day is not enough
  EXPECT_TRUE(List().empty());
  EXPECT_TRUE(store().HasKey("LastRateShowDate"));
  SetNow(now_ + std::chrono::hours(48));
  gm->Show_Rate_Popup();
  EXPECT_EQ(List(), std::vector<Popup>{Popup::RateUsPopUp});
  gm->HideAllPopUp();
  gm->Show_Rate_Popup();  // shown just now: not again
  EXPECT_TRUE(List().empty());
}

// Six calls are more than the three the gate waits for, so being offline is what holds it back,
// and no date is seeded either.
TEST_F(PopupStackTest, RatingGateNeverOfflineNorAfterRating) {
  SetOnline(false);
  for (int call = 0; call < 6; ++call) gm->Show_Rate_Popup();
  EXPECT_TRUE(List().empty());
  EXPECT_FALSE(store().HasKey("LastRateShowDate"));
  SetOnline(true);
  GeneralDataManager::SetUserGiveRating(true);
  SetNow(now_ + std::chrono::hours(24 * 30));
  gm->Show_Rate_Popup();
  EXPECT_TRUE(List().empty());
}

// A date is already stored, so the fourth call does not seed yesterday and opens the popup
// straight away.
TEST_F(PopupStackTest, RatingGateReadsAnUnreadableDateAsLongAgo) {
  SetOnline(true);
  store().SetString("LastRateShowDate", "12/31/2023 11:59:00 PM");
  for (int call = 0; call < 4; ++call) gm->Show_Rate_Popup();
  EXPECT_EQ(List(), std::vector<Popup>{Popup::RateUsPopUp});
}

// The short form drops whole hours: 3661 s is 1 h 1 min 1 s and gives "01:01", and 3600 s gives
// "00:00".
TEST(GameManagerTime, MinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"}, {75, "01:15"}, {3600, "00:00"}, {3661, "01:01"},
                                               {59, "00:59"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameManager::Int_To_Minute_Second_Time(seconds), text);
  EXPECT_EQ(GameManager::Int_To_Hour_Minute_Second_Time(3661), "01:01:01");
}

// The ends must equal the keys exactly, while the computed point is compared with a tolerance:
// halfway from x = 0 to x = 10 is 5.
TEST(GameManagerPath, GeneratedPointsStartAndEndAtTheKeysAndPassTheMidpoints) {
  const std::vector<engine::Vector3> keys{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  const auto path = GameManager::Generate_Points(keys, 4);
  ASSERT_EQ(path.size(), 6u);
  EXPECT_EQ(path.front(), keys.front());
  EXPECT_EQ(path.back(), keys.back());
  EXPECT_TRUE(engine::Approximately(path[1], {5, 0, 0})) << "t = 0 is the midpoint of a and b";
}
