// The home screen of the running game: its labels by level and language, its buttons, and
// the cross-promotion banner, downloaded from a local server or failing on a closed port.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/image_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/screens/banner_def.h"
#include "game/screens/home_screen_controller.h"
#include "game/state/comman_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/text/localization_manager.h"
#include "startup_fixture.h"
#include "support/local_web_server.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;

// The sides differ, so a picture with width and height swapped would fail the size checks.
constexpr int kBannerWidth = 300, kBannerHeight = 120;  // pixels of the served picture

using testsupport::ClosedPort;

// The string is built from a range and not from a C string, so the zero bytes found in picture
// data do not cut it short.
std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A PNG whose header claims 5000 x 5000 pixels: small to send, huge if it were decoded.
std::string PixelBomb() {
  std::string png = Bytes(engine::EncodePng(engine::SolidTexture(1, 1, engine::Color::White())));
  // 0x1388 is 19 * 256 + 136 = 5000. The cast is needed because 0x88 does not fit a signed char,
  // and braces refuse such a narrowing.
  const char big[] = {0, 0, 0x13, static_cast<char>(0x88)};  // 5000, big-endian
  // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
  // so the width begins at byte 16 and the height at byte 20. Only these eight bytes change; the
  // picture data is still that of a single pixel.
  png.replace(16, 4, big, 4);                                 // IHDR width
  png.replace(20, 4, big, 4);                                 // IHDR height
  return png;
}

// Serves banner pictures on 127.0.0.1: /banner.png (kBannerWidth x kBannerHeight), the same
// as /banner.jpg, a wide /wide.png (1000 x 400), and answers that are no banner.
class BannerServer : public testsupport::LocalWebServer {
 public:
  BannerServer()
      : LocalWebServer([](httplib::Server& routes, LocalWebServer&) {
          using httplib::Request, httplib::Response;
          // This texture lives only while the routes are being set up, but the handlers answer
          // later. The two banner routes therefore encode it now and keep their own copy of the
          // bytes.
          const engine::Texture banner =
              engine::SolidTexture(kBannerWidth, kBannerHeight, engine::Color{0.9f, 0.2f, 0.2f, 1});
          routes.Get("/banner.png", [png = Bytes(engine::EncodePng(banner))](const Request&, Response& res) {
            res.set_content(png, "image/png");
          });
          routes.Get("/banner.jpg", [jpeg = Bytes(engine::EncodeJpeg(banner))](const Request&, Response& res) {
            res.set_content(jpeg, "image/jpeg");
          });
          routes.Get("/wide.png", [](const Request&, Response& res) {
            res.set_content(Bytes(engine::EncodePng(engine::SolidTexture(1000, 400, engine::Color::White()))),
                            "image/png");
          });
          routes.Get("/text", [](const Request&, Response& res) { res.set_content("no picture", "text/plain"); });
          routes.Get("/huge.png", [](const Request&, Response& res) {
            // One byte over the limit is the smallest body that has to be refused, so this also
            // pins down where the limit lies.
            res.set_content(std::string(DefaultBannerDef().maxPictureBytes + 1, 'x'), "image/png");
          });
          routes.Get("/bomb.png", [](const Request&, Response& res) { res.set_content(PixelBomb(), "image/png"); });
          routes.Get("/error", [](const Request&, Response& res) { res.status = 500; });
          // The first address is plain http and passes a check of its scheme. Only a check made on
          // the redirect's target can stop this one.
          routes.Get("/redirect-to-file",
                     [](const Request&, Response& res) { res.set_redirect("file:///etc/hostname"); });
        }) {}
  std::string Url(std::string_view path = "/banner.png") const { return LocalWebServer::Url(path); }
};

class HomeScreenTest : public state_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The resource folder belongs to the world, which the base SetUp has to create first. It is
    // set again for every rebuilt game.
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
  }
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    // The tap test installs an opener that refers to a local vector. Clearing it here keeps a
    // later call from reaching a vector that no longer exists.
    engine::Application::SetUrlOpener({});
    StartupTest::TearDown();
  }

  // The game at home with its level built.
  HomeScreenController& Home() {
    LaunchAndSettle();
    auto home = HomeScreenController::Instance();
    // ASSERT cannot be used here because it returns without a value, and this function returns a
    // reference. That reference is good only until the next TearDown, so tests that rebuild the
    // game call Home() again.
    EXPECT_TRUE(home && home->isActiveAndEnabled());
    return *home;
  }
  // Switches the home screen off and on again, as a screen switch does.
  void ReShow() {
    // The home screen renews its labels and stops play and music when it is switched on, so a
    // changed level or language shows after this without a restart.
    GameManager::Instance->homeScreen->SetActive(false);
    GameManager::Instance->homeScreen->SetActive(true);
  }
  engine::Button& ButtonNamed(const char* name) {
    engine::Ref<engine::GameObject> object = world().Find(name);
    EXPECT_TRUE(object) << name;
    auto button = object->GetComponent<engine::Button>();
    EXPECT_TRUE(button) << name;
    return *button;
  }
  // Frames until the download has ended one way or the other (it runs on a worker thread),
  // at most about 10 s of real time.
  void RunUntilBannerSettles(const HomeScreenController& home) {
    for (int frame = 0; frame < 10000; ++frame) {
      // Success is seen by the holder being on, failure by the logged line. If the holder is
      // already on before the download, this returns at once, so such a test needs a wait of its
      // own.
      if (home.ScreenShowAds->activeSelf() || engine::Log::ContainsSubstring("Failed to load image: ")) return;
      world().Frame();
      // Frames alone could run through far faster than the worker thread needs for the download. A
      // millisecond each gives it real time, and 10000 of them make the 10 s limit.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the banner download did not end";
  }
  static int LiveClicks() {
    int clicks = 0;
    // An entry whose audio source is gone is not counted. Callers compare with a count taken
    // earlier, as clicks from before may still be playing.
    for (const auto& sound : SoundManager::inst->PlayingAudioSources())
      if (sound.soundInfo.id == "Click" && sound.audioSource) ++clicks;
    return clicks;
  }
};

}  // namespace

TEST_F(HomeScreenTest, LabelsShowTheLevelToBePlayedInEachLanguage) {
  const struct {
    GameLanguage language;
    int levelsCompleted;
    const char* level;
    const char* play;
    const char* theme;
  } cases[] = {
      {GameLanguage::English, 0, "LEVEL 1", "PLAY", "ThemeButton_English"},
      {GameLanguage::English, 41, "LEVEL 42", "PLAY", "ThemeButton_English"},
      {GameLanguage::French, 0, "NIVEAU 1", "JOUER", "ThemeButton_French"},
      // Hebrew in display order: the number, the word, a trailing space.
      {GameLanguage::Hebrew, 0, "1המר ", "קחש", "ThemeButton_Hebrew"},
      {GameLanguage::Hebrew, 41, "42המר ", "קחש", "ThemeButton_Hebrew"},
      // A stored count at the int limit shows the limit rather than wrapping round.
      {GameLanguage::English, INT_MAX, "LEVEL 2147483647", "PLAY", "ThemeButton_English"},
  };
  HomeScreenController& home = Home();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The stored number counts completed levels and the label shows the next one: 0 gives LEVEL 1
    // and 41 gives LEVEL 42. Both settings must be in place before ReShow, which is when the
    // labels are written.
    CommonGameData::SetLevelNumber(c.levelsCompleted);
    GeneralDataManager::SetSelectedLanguage(c.language);
    ReShow();
    EXPECT_EQ(home.levelText->text, c.level);
    EXPECT_EQ(home.PlayText->text, c.play);
    EXPECT_EQ(home.Theme->sprite.name, c.theme);
  }
}

TEST_F(HomeScreenTest, ALanguageSwitchRefreshesLabelCaptionAndThemePictureAtOnce) {
  CommonGameData::SetLevelNumber(6);
  HomeScreenController& home = Home();
  ASSERT_EQ(home.levelText->text, "LEVEL 7");
  // The game starts in English, so this order makes every step a real change, the return to
  // English included.
  for (const GameLanguage language : {GameLanguage::Hebrew, GameLanguage::French, GameLanguage::English}) {
    GeneralDataManager::SetSelectedLanguage(language);
    home.UpdateUi();  // as the settings popup does after a language change
    const std::string word = LocalizationManager::Translate("LEVEL");
    // Six completed levels show as 7. French gives "NIVEAU 7", while Hebrew puts the number first
    // and ends with a space.
    EXPECT_EQ(home.levelText->text, language == GameLanguage::Hebrew ? "7" + word + " " : word + " 7");
    EXPECT_EQ(home.PlayText->text, LocalizationManager::Translate("PLAY"));
    const engine::Sprite& expected = language == GameLanguage::English  ? home.themeEnglish
                                     : language == GameLanguage::French ? home.themeFrench
                                                                        : home.themHebrew;
    // Two missing pictures would compare equal, so the expected one must exist before the
    // comparison means anything.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(home.Theme->sprite, expected);
  }
}

TEST_F(HomeScreenTest, ShowingHomeStopsPlayAndTheBackgroundMusic) {
  Home();
  GameManager::Instance->isGameStart = true;
  SoundManager::inst->Play("Bg", true, 0);
  // The music has to be heard first; otherwise the silence checked after ReShow would prove
  // nothing.
  ASSERT_TRUE(SoundManager::inst->Get_Is_Playing_Sound("Bg"));
  ReShow();
  EXPECT_FALSE(GameManager::Instance->isGameStart);
  EXPECT_FALSE(SoundManager::inst->Get_Is_Playing_Sound("Bg"));
}

TEST_F(HomeScreenTest, ButtonsOpenTheirPopupClosingTheOneBelowOrStartPlayWithAClick) {
  Home();
  // This is a reference to the live list, so each check below sees the popups open at that moment.
  // Comparing the whole list also shows that no second popup stayed open underneath.
  const auto& open = GeneralDataManager::Instance->currentOpenedPopupList;
  const int clicks = LiveClicks();
  ButtonNamed("Settings").Press();
  EXPECT_EQ(open, std::vector<Popup>{Popup::SettingPopUp});
  EXPECT_EQ(LiveClicks(), clicks + 1) << "one click sound";
  ButtonNamed("ThemeButton").Press();
  EXPECT_EQ(open, std::vector<Popup>{Popup::ThemeSelection}) << "the settings popup was closed";
  EXPECT_EQ(LiveClicks(), clicks + 2);
  ButtonNamed("Settings").Press();
  EXPECT_EQ(open, std::vector<Popup>{Popup::SettingPopUp}) << "the theme popup was closed";
  // Play is pressed from a home screen without popups, so the dialogue found later can only come
  // from starting play.
  GameManager::Instance->HideAllPopUp();

  ButtonNamed("Play").Press();
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay);
  EXPECT_FALSE(GameManager::Instance->homeScreen->activeSelf());
  // Play starts once the dialogue over the new gameplay screen is closed.
  world().RunSeconds(0.1);
  EXPECT_EQ(open, std::vector<Popup>{Popup::TalkPopUp});
  EXPECT_FALSE(GameManager::Instance->isGameStart);
  GameManager::Instance->Hide_Popup();
  world().RunSeconds(0.1);
  EXPECT_TRUE(GameManager::Instance->isGameStart);
}

TEST_F(HomeScreenTest, TheBannerHolderStartsHidden) {
  HomeScreenController& home = Home();
  EXPECT_FALSE(home.ScreenShowAds->activeSelf());
  EXPECT_FALSE(home.Image->gameObject().activeInHierarchy());
}

TEST_F(HomeScreenTest, ADownloadedBannerShowsAtItsNativeSizeWithItsCaption) {
  BannerServer server;
  // The address is stored before the game starts, and ShowAds then begins the download. It ends on
  // a later frame, so nothing about the picture can be checked until the wait is over.
  CommanDataManager::SetImageUrl(server.Url());
  HomeScreenController& home = Home();
  home.ShowAds();
  RunUntilBannerSettles(home);
  ASSERT_TRUE(home.ScreenShowAds->activeSelf());
  EXPECT_TRUE(home.Image->gameObject().activeInHierarchy()) << "the picture and its parent are on";
  ASSERT_TRUE(home.Image->texture);
  EXPECT_EQ(home.Image->texture->width, kBannerWidth);
  EXPECT_EQ(home.Image->rectTransform().size(), (engine::Vector2{kBannerWidth, kBannerHeight}));
  EXPECT_EQ(home.ClickAdsText->text, "Click here");
}

TEST_F(HomeScreenTest, APngOrJpegBannerShowsAndALargeOneIsDrawnShrunkIntoItsRoom) {
  // The wide picture has 1000 pixels across, so pictureRoom.x / 1000 is the factor that makes it
  // exactly as wide as its room. The two small ones already fit and keep a scale of 1, as a
  // picture is not enlarged.
  constexpr BannerDef def = DefaultBannerDef();
  const struct {
    const char* path;
    engine::Vector2 native;
    float scale;
  } cases[] = {
      {"/banner.png", {kBannerWidth, kBannerHeight}, 1},
      {"/banner.jpg", {kBannerWidth, kBannerHeight}, 1},
      {"/wide.png", {1000, 400}, def.pictureRoom.x / 1000},
  };
  BannerServer server;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TearDown();
    SetUp();
    CommanDataManager::SetImageUrl(server.Url(c.path));
    HomeScreenController& home = Home();
    home.ShowAds();
    RunUntilBannerSettles(home);
    ASSERT_TRUE(home.ScreenShowAds->activeSelf());
    ASSERT_TRUE(home.Image->texture);
    // The rectangle keeps the picture's own size even when it is drawn smaller. The shrinking is
    // done by the scale alone, equally on both axes, so the proportions stay as they were.
    EXPECT_EQ(home.Image->rectTransform().size(), c.native);
    EXPECT_FLOAT_EQ(home.Image->transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(home.Image->transform().localScale().y, c.scale);
    EXPECT_LE(c.native.x * c.scale, def.pictureRoom.x);
    EXPECT_LE(c.native.y * c.scale, def.pictureRoom.y);
  }
}

TEST_F(HomeScreenTest, APictureThatIsNoBannerOrNotOnTheWebIsALoggedFailure) {
  BannerServer server;
  // Each row must fail for its own reason, so part of the message is compared too. The bomb is a
  // short body that passes the byte limit and is stopped by its pixel count, while the huge one is
  // stopped by its bytes. The ftp row names the running server's port, so its scheme is what gets
  // it refused.
  const struct {
    const char* name;
    std::string address;
    const char* reason;  // part of the logged line
  } cases[] = {
      {"not a picture", server.Url("/text"), "not a picture"},
      {"too many bytes", server.Url("/huge.png"), "body too large"},
      {"too many pixels", server.Url("/bomb.png"), "picture too large (5000 x 5000 pixels"},
      {"server error", server.Url("/error"), "HTTP 500"},
      {"a file", "file:///etc/hostname", "is not an http or https address"},
      {"ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/banner.png", "is not an http or https address"},
      {"redirected to a file", server.Url("/redirect-to-file"), "file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    CommanDataManager::SetImageUrl(c.address);
    HomeScreenController& home = Home();
    home.ShowAds();
    RunUntilBannerSettles(home);
    std::string logged;
    // Only entries at error level count. If there is none, the text stays empty, no reason can be
    // found in it and the check below fails.
    for (const auto& entry : engine::Log::Entries())
      if (entry.text.starts_with("Failed to load image: ") && entry.level == engine::LogLevel::Error)
        logged = entry.text;
    EXPECT_NE(logged.find(c.reason), std::string::npos) << logged;
    EXPECT_FALSE(home.ScreenShowAds->activeSelf());
    EXPECT_FALSE(home.Image->texture);
  }
}

TEST_F(HomeScreenTest, ABannerThatFailsToLoadLogsAndLeavesTheHolderAsItWas) {
  // Nothing listens on this port, so the request fails without any answer from a server.
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/banner.png";
  for (const bool holderShown : {false, true}) {
    SCOPED_TRACE(holderShown ? "holder shown" : "holder hidden");
    TearDown();
    SetUp();
    CommanDataManager::SetImageUrl(refused);
    HomeScreenController& home = Home();
    home.ScreenShowAds->SetActive(holderShown);
    home.ShowAds();
    // RunUntilBannerSettles would return at once in the pass where the holder is already shown, so
    // this loop waits for the logged line alone.
    for (int frame = 0; frame < 10000 && !engine::Log::ContainsSubstring("Failed to load image: "); ++frame) {
      world().Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool logged = false;
    for (const auto& entry : engine::Log::Entries())
      if (entry.text.starts_with("Failed to load image: ")) {
        logged = true;
        EXPECT_EQ(entry.level, engine::LogLevel::Error);
        EXPECT_GT(entry.text.size(), std::string("Failed to load image: ").size()) << "with the request's error";
      }
    EXPECT_TRUE(logged);
    // A failed download neither shows a hidden holder nor hides a shown one. The picture and the
    // caption are filled in only on success, so both stay empty.
    EXPECT_EQ(home.ScreenShowAds->activeSelf(), holderShown);
    EXPECT_FALSE(home.Image->gameObject().activeSelf());
    EXPECT_FALSE(home.Image->texture);
    EXPECT_TRUE(home.ClickAdsText->text.empty());
  }
}

TEST_F(HomeScreenTest, ABannerTapOpensOnlyAWebLinkAndOnlyWarnsOtherwise) {
  const auto refused = [](const char* link) {
    return std::string("Not opening \"") + link + "\": the banner link is not an http or https address";
  };
  // Only the two web schemes reach the opener. The last row looks like a web address but has no
  // scheme, so it is refused as well, and an empty link gets a warning of its own.
  const struct {
    const char* clickUrl;
    std::string logged;
    engine::LogLevel level;
    std::vector<std::string> opened;
  } cases[] = {
      {"", "Click URL is empty or null.", engine::LogLevel::Warning, {}},
      {"https://example.org/promo", "Opening: https://example.org/promo", engine::LogLevel::Info,
       {"https://example.org/promo"}},
      {"http://example.org/promo", "Opening: http://example.org/promo", engine::LogLevel::Info,
       {"http://example.org/promo"}},
      {"mailto:someone@example.org", refused("mailto:someone@example.org"), engine::LogLevel::Warning, {}},
      {"file:///etc/passwd", refused("file:///etc/passwd"), engine::LogLevel::Warning, {}},
      {"javascript:alert(1)", refused("javascript:alert(1)"), engine::LogLevel::Warning, {}},
      {"market://details?id=x", refused("market://details?id=x"), engine::LogLevel::Warning, {}},
      {"example.org/promo", refused("example.org/promo"), engine::LogLevel::Warning, {}},
  };
  HomeScreenController& home = Home();
  // No download runs in this test, so the holder and the picture's parent are switched on by hand
  // to put the banner in place for the tap.
  home.ScreenShowAds->SetActive(true);
  home.Image->transform().parent()->gameObject().SetActive(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    std::vector<std::string> opened;
    // The opener records the address instead of starting a browser, and returns true as if it had
    // opened. It refers to this pass's vector, so each pass installs a new one.
    engine::Application::SetUrlOpener([&opened](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    CommanDataManager::SetClickUrl(c.clickUrl);
    // The log is emptied just before the tap, so the last entry read below must come from this
    // link and not from an earlier row.
    engine::Log::Clear();
    ButtonNamed("Banner").Press();
    EXPECT_EQ(opened, c.opened);
    const auto entries = engine::Log::Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, c.logged);
    EXPECT_EQ(entries.back().level, c.level);
  }
}
