// The settings, exit, rating and free-coins popups in the running game, pressed through the
// pointer as a player would: opening settings changes nothing, the switches save, slide and
// start or stop the music, the language follows at once and after a restart, addresses go
// only to the recorded opener, the rating popup leaves the one beneath on top, free coins
// grant on every press, and the exit popup quits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/audio/sound_manager.h"
#include "game/screens/free_coins_popup_manager.h"
#include "game/screens/home_screen_controller.h"
#include "game/screens/setting_popup_manager.h"
#include "game/screens/toggle_controller.h"
#include "game/state/comman_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/pref_keys.h"
#include "game/text/localization_manager.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using Popup = GeneralDataManager::Popup;

// Runs the whole game to its home screen and gives the tests helpers that find parts of the top
// popup by path and press them at their screen position.
class SmallPopupsTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Addresses are recorded instead of being passed to the desktop. Returning true tells the game
    // that the page was opened.
    engine::Application::SetUrlOpener([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    // One test changes the application's identity, so the current one is kept here and put back in
    // TearDown.
    identity_ = {engine::Application::identifier(), engine::Application::version(),
                 engine::Application::productName()};
    LaunchAndSettle();
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::Home);
  }
  void TearDown() override {
    engine::Application::SetUrlOpener({});
    engine::Application::SetIdentity(identity_);
    PlayTest::TearDown();
  }

  // A new run on the same store: the Loading scene again in a fresh world.
  void Restart() {
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    RegisterGameScenes(*world_);
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
    // This is a static value that outlives the old world, so it has to be set back by hand. The
    // store is left untouched, which is what lets saved settings carry over.
    GeneralDataManager::CurrentScreen = GeneralDataManager::Screen::Home;
    LaunchAndSettle();
  }

  // Opens the kind and lets its opening play out.
  void Open(Popup kind, bool closeBelow = true) {
    // With closeBelow false the popup already open stays underneath, which the rating test relies
    // on.
    GameManager::Instance->Show_Popup(kind, closeBelow);
    RunSeconds(0.5);
  }
  // Goes through the home screen's own button handler, then waits half a second for the opening to
  // play out.
  void OpenSettings() {
    auto home = HomeScreenController::Instance();
    ASSERT_TRUE(home);
    home->Setting_Button_Click();
    RunSeconds(0.5);
  }
  static std::string TopName() {
    return GeneralDataManager::ActivePopUpObj ? GeneralDataManager::ActivePopUpObj->name() : "";
  }
  static std::vector<Popup> List() { return GeneralDataManager::Instance->currentOpenedPopupList; }

  // The object under the top popup's card at the path ("Close", "SoundRow/Sound", ...).
  static engine::GameObject* Part(const std::string& path) {
    // Returns null when no popup is open or the path does not exist, so callers can report a
    // missing part instead of crashing.
    if (!GeneralDataManager::ActivePopUpObj) return nullptr;
    engine::Transform* found = GeneralDataManager::ActivePopUpObj->transform().Find("Card/" + path);
    return found ? &found->gameObject() : nullptr;
  }
  // A press and release on the part's centre, a frame each, through the pointer.
  void Tap(const std::string& path) {
    engine::GameObject* part = Part(path);
    // A fatal assertion in a helper leaves only the helper. The calling test carries on, so it
    // needs checks of its own after a tap.
    ASSERT_NE(part, nullptr) << path;
    // The position is taken once and used for both events, so the release lands on the same point
    // even if the part moves in between.
    const engine::Vector2 at = engine::RectTransform::Of(*part).ScreenCenter();
    engine::Input::FeedPointerDown(at);
    Step();
    engine::Input::FeedPointerUp(at);
    Step();
  }

  // A switch sits in a row named after it, so "Sound" is looked up as SoundRow/Sound. A missing
  // part gives an empty reference.
  static engine::Ref<engine::Toggle> Switch(const char* name) {
    engine::GameObject* part = Part(std::string(name) + "Row/" + name);
    return part ? part->GetComponent<engine::Toggle>() : engine::Ref<engine::Toggle>();
  }
  // The knob rests at -50 or 50, so the -999 given for a missing knob cannot pass for either end.
  static float KnobX(const char* name) {
    engine::GameObject* knob = Part(std::string(name) + "Row/" + name + "/Knob");
    return knob ? engine::RectTransform::Of(*knob).anchoredPosition.x : -999;
  }
  // The track is the picture on the switch object itself, not on its knob, and it changes
  // separately from the knob's position.
  static std::string TrackSprite(const char* name) {
    engine::GameObject* part = Part(std::string(name) + "Row/" + name);
    return part ? part->GetComponent<engine::Image>()->sprite.name : "";
  }
  static std::string Mark(const char* language) {
    engine::GameObject* mark = Part(std::string(language) + "/Mark");
    return mark ? mark->GetComponent<engine::Image>()->sprite.name : "";
  }

  std::vector<std::string> opened;  // addresses handed to the system

 private:
  engine::ApplicationIdentity identity_;
};

TEST_F(SmallPopupsTest, OpeningSettingsShowsBothSwitchesAsSavedAndChangesNeither) {
  // All four pairs are tried, so a switch that showed the other's value or a fixed default would
  // fail in at least one of them.
  const struct {
    bool sound, vibration;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", vibration " << c.vibration);
    SoundManager::SetIsSoundEffectsOn(c.sound);
    CommonGameData::SetIsHapticVibrationOn(c.vibration);
    // The two setters above write the same keys that are checked below. Forgetting those writes
    // leaves only what opening the popup saves.
    store().ForgetWrites();
    OpenSettings();
    ASSERT_EQ(TopName(), "SettingPopUp");

    EXPECT_EQ(SoundManager::isSoundEffectsOn(), c.sound);
    EXPECT_EQ(CommonGameData::IsHapticVibrationOn(), c.vibration);
    EXPECT_FALSE(store().writtenKeys.contains(pref_keys::isSoundEffectsOn));
    EXPECT_FALSE(store().writtenKeys.contains(pref_keys::IsHapticVibrationOn));
    EXPECT_EQ(Switch("Sound")->isOn(), c.sound);
    EXPECT_EQ(Switch("Vibration")->isOn(), c.vibration);
    // No time passes between the check of the list and these reads: once the popup has opened, the
    // knobs already stand at their ends.
    EXPECT_FLOAT_EQ(KnobX("Sound"), c.sound ? 50 : -50);
    EXPECT_FLOAT_EQ(KnobX("Vibration"), c.vibration ? 50 : -50);
    EXPECT_EQ(TrackSprite("Sound"), c.sound ? "ToggleOn" : "ToggleOff");
    EXPECT_EQ(TrackSprite("Vibration"), c.vibration ? "ToggleOn" : "ToggleOff");
    Tap("Close");
    EXPECT_TRUE(List().empty());
  }
}

TEST_F(SmallPopupsTest, ASwitchSlidesItsKnobInAFifthOfASecondAndTheTrackChangesAtTheEnd) {
  // Starting from off makes the first slide run left to right, from -50 to 50.
  CommonGameData::SetIsHapticVibrationOn(false);
  OpenSettings();
  auto knob = Part("VibrationRow/Vibration")->GetComponent<ToggleController>();
  EXPECT_FLOAT_EQ(knob->leftPosition(), -50);
  EXPECT_FLOAT_EQ(knob->rightPosition(), 50);

  Tap("VibrationRow/Vibration");  // the release frame starts the slide
  EXPECT_TRUE(CommonGameData::IsHapticVibrationOn()) << "saved at once";
  EXPECT_TRUE(Switch("Vibration")->isOn());
  // The slide covers 100 units in 0.2 s, a little over 8 units a frame at 60 frames a second. The
  // tolerance of 10 therefore allows about one frame either way.
  Step(5);  // 0.1 s into the slide, linear: about the middle
  EXPECT_NEAR(KnobX("Vibration"), 0, 10);
  EXPECT_EQ(TrackSprite("Vibration"), "ToggleOff") << "the track waits for the knob";
  // Some ten frames in, the knob is near 33 on its way to 50, still short of the end, so the track
  // must keep its old picture.
  Step(5);  // about 0.17 s
  EXPECT_LT(KnobX("Vibration"), 50);
  EXPECT_EQ(TrackSprite("Vibration"), "ToggleOff");
  Step(3);  // past 0.2 s
  EXPECT_FLOAT_EQ(KnobX("Vibration"), 50);
  EXPECT_EQ(TrackSprite("Vibration"), "ToggleOn");

  Tap("VibrationRow/Vibration");
  RunSeconds(0.25);
  EXPECT_FALSE(CommonGameData::IsHapticVibrationOn());
  EXPECT_FLOAT_EQ(KnobX("Vibration"), -50);
  EXPECT_EQ(TrackSprite("Vibration"), "ToggleOff");
}

TEST_F(SmallPopupsTest, TheSoundSwitchStopsTheMusicAndStartsItLoopedOnTheHomeScreen) {
  SoundManager::SetIsSoundEffectsOn(true);
  // The music is started by hand as a loop, so there is something for the switch to stop.
  SoundManager::inst->Play("Bg", true, 0);
  OpenSettings();
  ASSERT_TRUE(Looping("Bg"));

  Tap("SoundRow/Sound");
  EXPECT_FALSE(SoundManager::isSoundEffectsOn());
  EXPECT_EQ(SoundCount("Bg"), 0) << "every Bg stopped at once";

  Tap("SoundRow/Sound");
  EXPECT_TRUE(SoundManager::isSoundEffectsOn());
  EXPECT_TRUE(Looping("Bg"));
  // Exactly one, so switching the sound back on does not stack a second copy of the music.
  EXPECT_EQ(SoundCount("Bg"), 1);
  EXPECT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::Home);
}

TEST_F(SmallPopupsTest, ALanguageButtonMarksItselfRefreshesTheHomeScreenAtOnceAndOutlivesARestart) {
  // Each row picks a different language from the row before, so every tap makes a real change. The
  // Hebrew row has no caption of its own and takes it from the translation table.
  const struct {
    const char* button;
    GameLanguage language;
    const char* play;   // the home screen's Play caption
    const char* theme;  // the home screen's theme picture
  } cases[] = {
      {"French", GameLanguage::French, "JOUER", "ThemeButton_French"},
      {"Hebrew", GameLanguage::Hebrew, nullptr, "ThemeButton_Hebrew"},
      {"English", GameLanguage::English, "PLAY", "ThemeButton_English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    OpenSettings();
    Tap(c.button);
    EXPECT_EQ(GeneralDataManager::SelectedLanguage(), c.language);
    // Looks at all three marks, since choosing one language also has to clear the mark of the
    // previous one.
    for (const char* other : {"English", "French", "Hebrew"})
      EXPECT_EQ(Mark(other), std::string(other) == c.button ? "MarkOn" : "MarkOff") << other;
    auto home = HomeScreenController::Instance();
    ASSERT_TRUE(home);
    // Looked up only after the tap, because Translate takes no language and has to follow the one
    // just chosen. The same text is expected again after the restart.
    const std::string play = c.play ? c.play : LocalizationManager::Translate("PLAY");
    EXPECT_EQ(home->PlayText->text, play) << "while the popup is still open";
    EXPECT_EQ(home->Theme->sprite.name, c.theme);

    // The settings popup is still open at this point and goes away with the old world.
    Restart();
    EXPECT_EQ(GeneralDataManager::SelectedLanguage(), c.language);
    // Fetched again because the earlier home screen belonged to the world that Restart replaced.
    home = HomeScreenController::Instance();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->PlayText->text, play);
    OpenSettings();
    EXPECT_EQ(Mark(c.button), "MarkOn");
    Tap("Close");
  }
}

TEST_F(SmallPopupsTest, EveryPressOfTheFreeCoinButtonGrantsTheFreeCoinAmountAndThePopupStays) {
  CommonGameData::SetCoin(100);
  GameManager::Instance->Show_Free_Coin_PopUp();
  RunSeconds(0.5);
  ASSERT_EQ(TopName(), "FreeCoinPopUp");
  EXPECT_EQ(Part("GetCoins/Text")->GetComponent<engine::Text>()->text, "5000 coins");
  // Two presses in a row on top of 100 coins give 100 + 2 * 5000 = 10100, so neither press is
  // swallowed and the button does not lock after the first.
  Tap("GetCoins");
  Tap("GetCoins");
  EXPECT_EQ(CommonGameData::Coin(), 10100);
  EXPECT_EQ(TopName(), "FreeCoinPopUp");
  Tap("Close");
  EXPECT_TRUE(List().empty());
}

TEST_F(SmallPopupsTest, InFrenchTheFreeCoinLabelsTakeTheFrenchFont) {
  // The language is chosen before the popup is shown, so the labels have to get their font and
  // text while it opens.
  GeneralDataManager::SetSelectedLanguage(GameLanguage::French);
  GameManager::Instance->Show_Shop_Screen();
  RunSeconds(0.5);
  for (const char* path : {"Header/Text", "GetCoins/Text"}) {
    SCOPED_TRACE(path);
    auto label = Part(path)->GetComponent<engine::Text>();
    EXPECT_EQ(label->font.name, GameManager::Instance->Arial);
  }
  EXPECT_EQ(Part("GetCoins/Text")->GetComponent<engine::Text>()->text, "5000 pièces");
}

TEST_F(SmallPopupsTest, TheRatingPopupClosesOverAnotherPopupAndLeavesItOnTopWithNoStaleEntry) {
  // Both ways out are tried. Rate opens one page and Close opens none, but each must leave the
  // same popup beneath.
  const struct {
    const char* button;
    std::size_t pagesOpened;
  } cases[] = {{"Rate", 1}, {"Close", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    opened.clear();
    OpenSettings();
    Open(Popup::RateUsPopUp, false);
    ASSERT_EQ(TopName(), "RateUsPopUp");
    // The list keeps the order of opening, with the newest popup last.
    ASSERT_EQ(List(), (std::vector<Popup>{Popup::SettingPopUp, Popup::RateUsPopUp}));
    Tap(c.button);
    // Fatal on purpose: with the wrong count, the call to front below could run on an empty list.
    ASSERT_EQ(opened.size(), c.pagesOpened);
    if (c.pagesOpened > 0) {
      EXPECT_EQ(opened.front(), GeneralDataManager::Instance->androidShareAndRateLink);
    }
    EXPECT_EQ(TopName(), "SettingPopUp");
    EXPECT_EQ(List(), std::vector<Popup>{Popup::SettingPopUp});
    // Counts the objects themselves, so a rating popup that left the list but still hung under the
    // parent would be found.
    EXPECT_EQ(GameManager::Instance->popupsParent->transform().childCount(), 1);
    Tap("Close");  // the settings' own close works again
    EXPECT_TRUE(List().empty());
  }
}

TEST_F(SmallPopupsTest, TheContactMailEscapesItsSubjectWithPercentTwentyAndUtf8) {
  // The name has a space, accented letters and a plus sign, which all need escaping. In UTF-8 the
  // capital É becomes %C3%89 and the small é %C3%A9.
  engine::Application::SetIdentity({"com.example.ringroad", "1.2.0", "Ring Road Été+"});
  CommanDataManager::SetContactMail("help@example.com");
  OpenSettings();
  Tap("Contact");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "mailto:help@example.com?subject=Ring%20Road%20%C3%89t%C3%A9%2B%20Linux%20Support%20V1.2.0&body=");

  // Every space becomes its own %20 and is never written as a plus, while a real plus becomes %2B.
  // Letters, digits and - _ . * stay as they are. Each Hebrew letter is two bytes in UTF-8 and so
  // gives two escapes.
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"", ""},
      {"a b  c", "a%20b%20%20c"},
      {"x+y", "x%2By"},
      {"A-z_0.9*", "A-z_0.9*"},
      {"?&=/#%", "%3F%26%3D%2F%23%25"},
      {"שלום", "%D7%A9%D7%9C%D7%95%D7%9D"},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingPopupManager::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST_F(SmallPopupsTest, AddressButtonsOpenOnlyWhatTheSettingsHoldAndOnlyThroughTheOpener) {
  // Each row sets both addresses, presses one button and names what must reach the opener. Where
  // nothing may be opened it gives part of the expected log message instead, and null where no
  // message is looked for.
  const struct {
    const char* name;
    const char* button;
    const char* mail;
    const char* privacy;
    std::vector<std::string> opened;
    const char* logged;
  } cases[] = {
      {"no contact address", "Contact", "", "", {}, "No contact mail address is set"},
      {"a contact address with a query", "Contact", "a@b.c?cc=x@y.z", "", {}, "is not a plain address"},
      {"no privacy page", "Privacy", "", "", {}, "No privacy page address is set"},
      {"a privacy page that is a file", "Privacy", "", "file:///etc/passwd", {}, "only http, https and mailto"},
      {"a privacy page", "Privacy", "", "https://example.com/privacy", {"https://example.com/privacy"}, nullptr},
      {"share", "Share", "", "", {}, "No share sheet on Linux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values are set on every row, empty ones included, so an address from the row before
    // cannot carry over.
    CommanDataManager::SetContactMail(c.mail);
    CommanDataManager::SetPrivacyPolicyLink(c.privacy);
    // The record and the log are emptied before the popup opens, so the checks below see only this
    // row's effects.
    opened.clear();
    engine::Log::Clear();
    OpenSettings();
    Tap(c.button);
    EXPECT_EQ(opened, c.opened);
    if (c.logged) {
      EXPECT_TRUE(engine::Log::ContainsSubstring(c.logged));
    }
    EXPECT_EQ(TopName(), "SettingPopUp") << "the popup stays";
    Tap("Close");
  }
}

TEST_F(SmallPopupsTest, BackOnTheHomeScreenAsksToExitNoClosesAndYesQuits) {
  // The key is held for one frame and then released. The half second that follows lets the exit
  // popup finish opening before its buttons are pressed.
  engine::Input::FeedKey(engine::KeyCode::Back, true);
  Step();
  engine::Input::FeedKey(engine::KeyCode::Back, false);
  RunSeconds(0.5);
  ASSERT_EQ(TopName(), "ExitPopUp");
  EXPECT_EQ(Part("Header/Text")->GetComponent<engine::Text>()->text, "Exit");
  EXPECT_EQ(Part("Yes/Text")->GetComponent<engine::Text>()->text, "Yes");
  EXPECT_EQ(Part("No/Text")->GetComponent<engine::Text>()->text, "No");
  Tap("No");
  EXPECT_TRUE(List().empty());
  EXPECT_FALSE(world().quitRequested);

  // Opened directly this time, since the way in through the Back key has been covered above.
  Open(Popup::ExitPopUp);
  Tap("Yes");
  // Quitting only raises a flag on the world, so the test process goes on and can check it.
  EXPECT_TRUE(world().quitRequested);
}

}  // namespace
