// The coin counter, its popups' show/hide switch and the coin burst, in the whole game on the
// simulated clock; and the counter drawn offscreen in English and Hebrew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/popup_table.h"
#include "game/screens/coin_anim_controller.h"
#include "game/screens/coin_move_animation.h"
#include "game/screens/coin_panel_controller.h"
#include "game/screens/coin_show_hide.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "offscreen_canvas.h"
#include "play_fixture.h"

namespace {

using engine::Ref;
using engine::Vector3;
using GameLanguage = GeneralDataManager::GameLanguage;
using Popup = GeneralDataManager::Popup;

// Launches the real game, changes the coin balance, a popup or the burst, steps simulated frames
// and reads back widths, text, visibility, positions and finally pixels. The helpers reach the
// game through its singletons, so a launch has to come before them. The digits change at once but
// the widths follow some frames later, which is why a balance change is followed by a few steps
// before anything is measured. The burst tests script the random draws around the call that adds
// coins, so the number of coins and their scatter are known. The drawing tests reuse the same
// helpers and open their canvas only after the splash.
constexpr double kFrame = 1.0 / 60;
// Expected widths are read from the counter's own definition, so changing a limit there moves the
// expectations too. The literal 30 in the sum of parts and the height of 100 do not follow it.
constexpr CoinCounterDef kCounter = DefaultCoinCounterDef();

class CoinCounterGame : public play_test::PlayTest {
 protected:
  // The game settled on its home screen.
  void Home() {
    LaunchAndSettle();
    ASSERT_TRUE(Counter());
    ASSERT_TRUE(Shown()) << "the counter shows on the home screen";
  }
  static Ref<CoinPanelController> Counter() { return CoinPanelController::Instance(); }
  // Reads the switch of coinObj itself, the same one the tests turn with SetActive.
  static bool Shown() { return GameManager::Instance->coinObj->activeSelf(); }
  static float Width(const Ref<engine::RectTransform>& rect) { return rect->rect().width; }

  // Changes the balance the way a purchase or reward does, then lets the fitting end.
  void Balance(int coins) {
    // AddCoin takes a difference, not a new total: going from 1000000 down to 100 passes -999900.
    CommonGameData::AddCoin(coins - CommonGameData::Coin());
    Step(4);
  }

  // The settings popup kind opens a bare popup that carries only the show/hide switch.
  static void UseSwitchPopup(bool isShow) {
    // Swaps the prefab in the live popup table, so it has to run after the launch and before
    // Show_Popup opens that kind.
    PopupEntry* entry = nullptr;
    for (auto& row : GameManager::Instance->popupTable)
      if (row.kind == Popup::SettingPopUp) entry = &row;
    ASSERT_NE(entry, nullptr);
    // The lambda captures isShow by value because the template keeps it and builds the popup long
    // after this function has returned.
    entry->prefab = std::make_shared<engine::Template>(
        "SwitchPopup", [isShow](engine::GameObject& root) { root.AddComponent<CoinShowHide>()->isShow = isShow; });
  }
};

// --- Fitting the background

TEST_F(CoinCounterGame, TheBackgroundFitsTheNumberBetween175And260) {
  Home();
  auto counter = Counter();
  struct Case {
    int coins;
    const char* digits;
    bool widest;  // clamped at 260: a fixed 110-wide number with a shrunk font
  };
  // The list ends with 100 again, right after the clamped number, to prove that the long-number
  // mode is undone: auto size off, the fitter back on and the box following the text.
  for (const Case c : {Case{7, "7", false}, Case{100, "100", false}, Case{1000000, "1000000", true},
                       Case{100, "100", false}}) {
    SCOPED_TRACE(c.digits);
    // Cleared per case, because "Coin Set" is expected for the clamped number and must be absent
    // for the others; the message from 1000000 would otherwise still be there for the last 100.
    engine::Log::Clear();
    Balance(c.coins);
    const engine::Text& number = *counter->coinText;
    EXPECT_EQ(number.text, c.digits);
    const float background = Width(counter->bgRect);
    EXPECT_GE(background, kCounter.minWidth);
    EXPECT_LE(background, kCounter.maxWidth);
    EXPECT_FLOAT_EQ(counter->bgRect->rect().height, 100) << "the height stays";
    if (c.widest) {
      EXPECT_FLOAT_EQ(background, kCounter.maxWidth);
      EXPECT_FLOAT_EQ(Width(counter->textRect), kCounter.longNumberWidth);
      EXPECT_TRUE(number.autoSize);
      // The fitter has to be off here, since it sizes the box to its text and would work against
      // the fixed width that the font shrinks into.
      EXPECT_FALSE(counter->_contentSizeFitter->enabled());
      EXPECT_LT(number.resolvedFontSize(), number.fontSize) << "the font shrinks to fit";
      EXPECT_LE(number.ComputeLayout().width, kCounter.longNumberWidth);
      EXPECT_TRUE(engine::Log::Contains("Coin Set"));
    } else {
      EXPECT_FALSE(number.autoSize);
      EXPECT_TRUE(counter->_contentSizeFitter->enabled());
      EXPECT_NEAR(Width(counter->textRect), number.preferredWidth(), 0.01f) << "the number's box fits its text";
      // Half the coin icon, the number, the add icon and a fixed 30 make up the background; the
      // lower limit takes over when that sum is smaller.
      const float parts = 0.5f * Width(counter->coinRect) + Width(counter->textRect) + Width(counter->addIconRect) + 30;
      EXPECT_FLOAT_EQ(background, std::max(parts, kCounter.minWidth));
      // Guards the case itself: the sum must lie under the upper limit, or the number would belong
      // to the clamped branch.
      EXPECT_LT(parts, kCounter.maxWidth);
      EXPECT_FALSE(engine::Log::Contains("Coin Set"));
    }
  }
  // Even with no part halved, 100 + 10 + 20 + 30 is 160, below the 175 in the test's name, so the
  // lower limit decides.
  EXPECT_FLOAT_EQ(CoinPanelController::FittedWidth(100, 10, 20), kCounter.minWidth) << "a single digit";
}

TEST_F(CoinCounterGame, ARefreshWhileSwitchedOffSetsTheDigitsAndFitsWhenSwitchedOn) {
  Home();
  Balance(7);
  auto counter = Counter();
  const float narrow = Width(counter->bgRect);
  GameManager::Instance->coinObj->SetActive(false);
  // 7 + 999993 = 1000000, which moves the number from the narrowest background to the widest.
  CommonGameData::AddCoin(999993);
  EXPECT_EQ(counter->coinText->text, "1000000") << "the digits at once";
  // The same four frames are enough for a fit while the counter is on, so an unchanged width here
  // comes from its being off and not from too short a wait.
  Step(4);
  EXPECT_FLOAT_EQ(Width(counter->bgRect), narrow) << "no fitting while off";
  GameManager::Instance->coinObj->SetActive(true);
  Step(4);
  EXPECT_FLOAT_EQ(Width(counter->bgRect), kCounter.maxWidth);
  EXPECT_FLOAT_EQ(Width(counter->textRect), kCounter.longNumberWidth);
}

// --- Showing and hiding

TEST_F(CoinCounterGame, PopupsShowOrHideTheCounterAndPlayHidesItWithoutOne) {
  // In play the counter starts hidden and at home it starts shown. The two *_show and *_hide pairs
  // cover both a switch that changes the state and one that agrees with it.
  const struct {
    const char* name;
    bool inPlay;
    bool isShow;
    bool before, soon, later, closed;  // shown: before, a frame and 0.1 s after opening, a frame after closing
  } cases[] = {
      {"play_show", true, true, false, false, true, false},
      {"play_hide", true, false, false, false, false, false},
      {"home_hide", false, false, true, true, false, true},
      {"home_show", false, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the fixture by hand so that the swapped prefab and the level or home screen of one
    // case do not reach the next. GoogleTest has already called SetUp once and will call TearDown
    // once more, so the calls stay paired.
    TearDown();
    SetUp();
    if (c.inPlay) {
      ASSERT_TRUE(PlayLevel(1));
      Step();
    } else {
      LaunchAndSettle();
    }
    UseSwitchPopup(c.isShow);
    Step(3);
    EXPECT_EQ(Shown(), c.before);

    GameManager::Instance->Show_Popup(Popup::SettingPopUp, false);
    // One frame is 1/60 s, about 0.017 s, which is less than the switch's 0.04 s wait, so the old
    // state must still hold. The next 0.1 s goes well past it.
    Step();
    EXPECT_EQ(Shown(), c.soon) << "the switch waits 0.04 s";
    RunSeconds(0.1);
    EXPECT_EQ(Shown(), c.later);
    RunSeconds(0.5);
    EXPECT_EQ(Shown(), c.later) << "it holds while the popup is open";

    GameManager::Instance->Hide_Popup();
    // Checked before a frame runs, because Hide_Popup switches the counter on within the call. One
    // frame later play has hidden it again, while at home it stays on; that is the closed column.
    EXPECT_TRUE(Shown()) << "the closing popup switches the counter on";
    Step();
    EXPECT_EQ(Shown(), c.closed);
  }
}

// --- The burst

TEST_F(CoinCounterGame, ABurstOfTwelveCoinsFliesOneByOneAndEndsWithTheSoundAndTheNumber) {
  Home();
  auto burst = CoinAnimController::Instance();
  ASSERT_TRUE(burst);
  ASSERT_TRUE(burst->coin);
  Balance(300);
  const std::string before = Counter()->coinText->text;
  const Vector3 target = burst->target->transform().position();

  // 4 of 8..12 gives 12 coins; every scatter draw points left.
  ScriptRandom({4}, 1u << 31);
  // Taken before the coins are added, so all the times below count from the start of the burst.
  const double start = world().time();
  CommonGameData::AddCoinWithAnimation(50);
  // The burst takes its draws inside the call above, so the script can end here without changing
  // the scatter.
  engine::Random::SetSource(nullptr);
  EXPECT_EQ(CommonGameData::Coin(), 350) << "saved before the burst";

  engine::Transform& layer = burst->transform();
  ASSERT_EQ(layer.childCount(), 12);
  std::vector<Ref<engine::GameObject>> coins;
  std::vector<Vector3> scattered;
  for (int i = 0; i < 12; ++i) {
    // Holding references lets the loop notice a coin's end: the reference turns false once the
    // coin is destroyed.
    coins.push_back(layer.GetChild(i).gameObject().SelfRef());
    // Computed before a frame has run, while the coins are still at their starting places; one
    // unit left is where the scatter must bring them.
    scattered.push_back(coins.back()->transform().position() + Vector3{-1, 0, 0});
  }

  // -1 means "not seen yet"; the checks for a negative value keep the first time and ignore later
  // frames.
  std::vector<double> flying(12, -1), gone(12, -1);
  double sound = -1, refreshed = -1;
  float lastCoinShortOfTarget = 0;
  while (world().time() - start < 1.4) {
    Step();
    const double t = world().time() - start;
    // The first flight may start in this frame; the others wait.
    if (t > 0.1 - 1e-6 && t < 0.1 + kFrame) {
      for (int i = 1; i < 12; ++i) {
        EXPECT_TRUE(engine::Approximately(coins[i]->transform().position(), scattered[i], 0.05f))
            << "coin " << i << " scattered 1 unit left";
      }
    }
    for (int i = 0; i < 12; ++i) {
      if (!coins[i]) {
        if (gone[i] < 0) gone[i] = t;
        continue;
      }
      // Before 0.1 s a coin is also away from its scattered place, because it is still moving
      // towards it; without the time test that would count as flight.
      if (t > 0.1 - 1e-6 && flying[i] < 0 && Vector3::Distance(coins[i]->transform().position(), scattered[i]) > 0.25f) flying[i] = t;
      // Overwritten while the last coin exists, so after the loop it holds the distance from its
      // final frame.
      if (i == 11) lastCoinShortOfTarget = Vector3::Distance(coins[i]->transform().position(), target);
    }
    if (sound < 0 && Plays("CoinWin") > 0) sound = t;
    if (refreshed < 0 && Counter()->coinText->text != before) refreshed = t;
  }

  // A flight shows from the frame after it starts.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("coin " + std::to_string(i));
    // Flights leave 0.05 s apart: coin 0 at 0.1 s, coin 11 at 0.1 + 0.55 = 0.65 s.
    const double starts = 0.1 + 0.05 * i;
    EXPECT_GT(flying[i], starts);
    EXPECT_LE(flying[i], starts + 2 * kFrame + 1e-6);
  }
  EXPECT_NEAR(flying[11], 0.65 + kFrame, kFrame + 1e-6) << "the last flight starts at 0.65 s";
  EXPECT_NEAR(gone[0], 0.5, 2 * kFrame) << "the first coin goes as it arrives";
  // The first coin needs 0.5 - 0.1 = 0.4 s for its flight. At that pace the last one would arrive
  // at 1.05 s, so it is removed at 1.0 s before reaching the target.
  EXPECT_NEAR(gone[11], 1.0, 2 * kFrame) << "the last coin goes at 1.0 s on its way";
  EXPECT_GT(lastCoinShortOfTarget, 5) << "it had not arrived";
  for (const double t : gone) EXPECT_LE(t, 1.0 + 2 * kFrame);
  EXPECT_NEAR(sound, 1.2, 2 * kFrame);
  // An exact comparison works because both values are copies of the same t when the two events
  // fall in one frame.
  EXPECT_EQ(refreshed, sound) << "the number waits for the end of the burst";
  EXPECT_EQ(Counter()->coinText->text, "350");
  EXPECT_EQ(Plays("CoinWin"), 1);
}

TEST_F(CoinCounterGame, ACoinScattersOneUnitInTheDrawnDirection) {
  Home();
  auto object = world().CreateGameObject("Coin");
  object->transform().SetPosition({5, 7, 3});
  auto coin = object->AddComponent<CoinMoveAnimation>();
  // The angle is a fraction of a turn, so 2^30 of 2^32 points up and 2^31 points left. The radius
  // does not scale the step: 2^20 is 1/4096 of the range and still gives a whole unit, while 0
  // leaves no direction and so no move.
  const struct {
    std::uint32_t angle, radius;  // draws: a quarter of 2^32 is a quarter turn
    Vector3 expected;
  } cases[] = {
      {0, 0xFFFFFFFFu, {6, 7, 3}},
      {1u << 30, 0xFFFFFFFFu, {5, 8, 3}},
      {1u << 31, 1u << 20, {4, 7, 3}},  // near the centre: still 1 unit away
      {1u << 31, 0, {5, 7, 3}},         // at the centre: unmoved
  };
  for (const auto& c : cases) {
    ScriptRandom({c.angle, c.radius});
    EXPECT_TRUE(engine::Approximately(coin->GetRandomPosition(), c.expected, 1e-3f))
        << c.angle << " " << c.radius;
  }
}

// --- Drawn

// Draws only once the game has settled on its home screen, past the splash: drawing every
// frame of the start is slow.
class CoinCounterRender : public CoinCounterGame {
 protected:
  // English is selected again so that a Hebrew case does not leave its language to whatever runs
  // next. The canvas was opened on the game's world and is closed after the game's own teardown.
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    CoinCounterGame::TearDown();
    canvas_.Close();
  }
  ui_test::OffscreenCanvas canvas_;
};

TEST_F(CoinCounterRender, TheDigitsSitInsideTheBackgroundInEnglishAndHebrew) {
  const struct {
    const char* name;
    GameLanguage language;
    int coins;
  } cases[] = {
      {"coins_english_100", GameLanguage::English, 100},
      {"coins_english_1000000", GameLanguage::English, 1000000},
      {"coins_hebrew_100", GameLanguage::Hebrew, 100},
      {"coins_hebrew_1000000", GameLanguage::Hebrew, 1000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Selected before the launch, so the home screen comes up in this language.
    GeneralDataManager::SetSelectedLanguage(c.language);
    Home();
    ASSERT_TRUE(RunUntil([] { return !GameManager::Instance->IS_SplashScreenEnable(); }, 10)) << "the splash goes";
    // Without a context the whole test is skipped, not just this case, since GTEST_SKIP returns
    // from the test body.
    if (const std::string why = canvas_.Open(world()); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context: " << why;
    // Runs with the canvas already open, so the frames that fit the background are drawn ones and
    // Read() sees the fitted counter.
    Balance(c.coins);
    auto counter = Counter();
    const engine::Texture frame = canvas_.Read();
    ui_test::OffscreenCanvas::Keep(frame, c.name);
    EXPECT_EQ(counter->coinText->text, std::to_string(c.coins));
    ui_test::OffscreenCanvas::ExpectTextInside(frame, *counter->coinText);
    const engine::Rect background = counter->bgRect->ScreenRect();
    const engine::Rect digits = counter->textRect->ScreenRect();
    // The order is the same in both languages: coin, digits, add icon from left to right, with the
    // digits inside the background on all four sides.
    EXPECT_GE(digits.xMin(), background.xMin());
    EXPECT_LE(digits.xMax(), background.xMax());
    EXPECT_GE(digits.yMin(), background.yMin());
    EXPECT_LE(digits.yMax(), background.yMax());
    const engine::Rect add = counter->addIconRect->ScreenRect();
    EXPECT_GE(add.xMin(), digits.xMax()) << "the add icon beside the digits";
    EXPECT_LE(add.xMax(), background.xMax());
    EXPECT_LE(counter->coinRect->ScreenRect().center().x, digits.xMin()) << "the coin before the digits";
    EXPECT_LE(background.yMax(), static_cast<float>(ui_test::OffscreenCanvas::kHeight)) << "on screen";
  }
}

TEST_F(CoinCounterRender, TheBurstsCoinsShowOnTheirWayToTheCounter) {
  Home();
  ASSERT_TRUE(RunUntil([] { return !GameManager::Instance->IS_SplashScreenEnable(); }, 10));
  if (const std::string why = canvas_.Open(world()); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context: " << why;
  Balance(100);  // fitted with the real font's measures
  const engine::Vector2 from = CoinAnimController::Instance()->GetComponent<engine::RectTransform>()->ScreenPosition();
  const engine::Vector2 to = Counter()->coinRect->ScreenPosition();
  ScriptRandom({4}, 1u << 31);
  CommonGameData::AddCoinWithAnimation(50);
  engine::Random::SetSource(nullptr);
  // At 0.4 s coins 0 to 5 have left, at 0.1 to 0.35 s, and the first arrives only at 0.5 s, so
  // several are between the two ends.
  RunSeconds(0.4);
  const engine::Texture frame = canvas_.Read();
  ui_test::OffscreenCanvas::Keep(frame, "coins_burst");
  // The coins' gold between the middle of the path and the counter, which itself lies outside.
  const engine::Vector2 middle = (from + to) * 0.5f;
  // Stops 120 short of the counter's coin icon, so that the icon's own gold is not counted as a
  // flying coin.
  const engine::Rect onTheWay = engine::Rect::MinMax(middle.x - 150, middle.y, to.x + 150, to.y - 120);
  const engine::Color gold{1.0f, 0.76f, 0.12f};
  EXPECT_GT(ui_test::OffscreenCanvas::PixelsLike(frame, onTheWay, gold).first, 300);
}

}  // namespace
