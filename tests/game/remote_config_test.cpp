// The remote value at start-up in the running game, against a local server on 127.0.0.1 that
// holds the remote-configuration document and the banner picture: the value's shapes (good,
// other case, extra members, blank address, missing member, inner record only, not there),
// the fetch's failures (no address, server down, slow past the limit, 500, huge body), a
// picture that is not one, a home screen that appears only later, and the served banner
// drawn offscreen on the home screen and tapped. Frames are driven
// until the chain has ended, up to a frame cap; no timing is asserted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/json/json_record.h"
#include "engine/net/analytics_client.h"
#include "engine/net/remote_config_client.h"
#include "engine/render/image_codec.h"
#include "engine/ui/canvas.h"
#include "game/remote/remote_config_init.h"
#include "game/scenes/home_screen_template.h"
#include "game/scenes/scene_parts.h"
#include "game/screens/home_screen_controller.h"
#include "game/state/comman_data_manager.h"
#include "game/state/general_data_manager.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "offscreen_canvas.h"
#include "startup_fixture.h"
#include "support/local_web_server.h"

namespace {

using engine::Log;
using engine::LogLevel;

constexpr int kFrameCap = 20000;  // frames about 1 ms apart: some seconds of real time
constexpr const char* kLink = "https://example.org/promo";
constexpr const char* kOldPicture = "https://old.example/banner.png";
constexpr const char* kOldLink = "https://old.example/";
constexpr const char* kParseError = "❌ JSON Parse Error: ";

std::string Quoted(const std::string& text) { return engine::json::ToText(engine::json::Json(text)); }

// The value of "quelvo" for each named document, given the server's picture address.
const std::map<std::string, std::function<std::string(const std::string& picture)>>& Values() {
  static const std::map<std::string, std::function<std::string(const std::string&)>> values = {
      {"good",
       [](const std::string& picture) {
         return R"({"quelvo":{"imageUrl":{"value":")" + picture + R"("},"clickUrl":{"value":")" + kLink + R"("}}})";
       }},
      {"capitals",
       [](const std::string& picture) {
         return R"({"QUELVO":{"ImageURL":{"VALUE":")" + picture + R"(","size":3},"CLICKURL":{"Value":")" + kLink +
                R"("},"colour":"red"},"version":2})";
       }},
      {"blank",
       [](const std::string&) {
         return std::string(R"({"quelvo":{"imageUrl":{"value":"   "},"clickUrl":{"value":")") + kLink + R"("}}})";
       }},
      {"missing-link",
       [](const std::string& picture) { return R"({"quelvo":{"imageUrl":{"value":")" + picture + R"("}}})"; }},
      {"null-link",
       [](const std::string& picture) {
         return R"({"quelvo":{"imageUrl":{"value":")" + picture + R"("},"clickUrl":null}})";
       }},
      {"inner-only",
       [](const std::string& picture) {
         return R"({"imageUrl":{"value":")" + picture + R"("},"clickUrl":{"value":")" + kLink + R"("}})";
       }},
      {"not-json", [](const std::string&) { return std::string("imageUrl=banner.png"); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"not-a-picture",
       [](const std::string& picture) {
         const std::string text = picture.substr(0, picture.rfind('/')) + "/text";
         return R"({"quelvo":{"imageUrl":{"value":")" + text + R"("},"clickUrl":{"value":")" + kLink + R"("}}})";
       }},
  };
  return values;
}

// The served banner: orange left half, blue right half, 240 x 100 pixels.
engine::Texture BannerPicture() {
  engine::Texture picture = engine::SolidTexture(240, 100, engine::Color{1, 0.55f, 0, 1});
  for (int y = 0; y < picture.height; ++y)
    for (int x = picture.width / 2; x < picture.width; ++x) {
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      pixel[0] = 20, pixel[1] = 60, pixel[2] = 230;
    }
  return picture;
}

// Documents at /config/<name> ("held" ones answer once released), the picture at
// /banner.png, a text at /text, a 500 at /error and an endless document at /huge.
testsupport::LocalWebServer::Routes Routes() {
  return [](httplib::Server& routes, testsupport::LocalWebServer& self) {
    using httplib::Request, httplib::Response;
    routes.Get(R"(/config/(held-)?([\w-]+))", [&self](const Request& request, Response& res) {
      if (request.matches[1].matched) self.Hold();
      const auto value = Values().find(request.matches[2].str());
      if (value == Values().end()) {
        res.set_content("{}", "application/json");  // no "quelvo": the in-app default is read
        return;
      }
      res.set_content("{\"quelvo\":" + Quoted(value->second(self.Url("/banner.png"))) + "}", "application/json");
    });
    routes.Get("/banner.png", [](const Request&, Response& res) {
      const auto png = engine::EncodePng(BannerPicture());
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    routes.Get("/text", [](const Request&, Response& res) { res.set_content("no picture", "text/plain"); });
    routes.Get("/error", [](const Request&, Response& res) { res.status = 500; });
    routes.Get("/slow", [&self](const Request&, Response& res) {
      self.Hold();
      res.set_content("{}", "application/json");
    });
    routes.Get("/huge", [](const Request&, Response& res) {
      res.set_content(R"({"quelvo":")" + std::string(engine::RemoteConfigSettings{}.maxDocumentBytes, ' ') + R"("})",
                      "application/json");
    });
  };
}

class RemoteConfigTest : public state_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
    CommanDataManager::SetImageUrl(kOldPicture);
    CommanDataManager::SetClickUrl(kOldLink);
  }
  void TearDown() override {
    engine::Application::SetUrlOpener({});
    GeneralDataManager::SetSelectedLanguage(GeneralDataManager::GameLanguage::English);
    StartupTest::TearDown();
    canvas_.Close();
  }

  // The client's address: a path on the server, or an address as it is.
  void ServeFrom(const std::string& where, long timeoutSeconds = 15) {
    engine::RemoteConfigSettings settings;
    settings.serverAddress = where.starts_with("/") ? server.Url(where) : where;
    settings.timeoutSeconds = timeoutSeconds;
    engine::RemoteConfigClient::Of(world()).Configure(settings);
  }
  // Frames about 1 ms apart until done() holds; false after the cap.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kFrameCap && !done(); ++i) {
      world().Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // The chain has reached one of its ends, or the banner has been handed over.
  static bool ChainEnded() {
    for (const char* end : {"Could not resolve all remote services dependencies: ", "Remote Config fetch failed. ",
                            kParseError, "Failed to load image: "})
      if (Log::ContainsSubstring(end)) return true;
    const auto home = HomeScreenController::Instance();
    return home && home->ScreenShowAds->activeSelf();
  }
  // Launches the game and runs until it is at home and the chain has ended.
  HomeScreenController& LaunchUntilChainEnded() {
    LaunchAndSettle();
    EXPECT_TRUE(RunUntil(ChainEnded)) << "the chain did not end";
    auto home = HomeScreenController::Instance();
    EXPECT_TRUE(home);
    return *home;
  }
  static int LinesAt(LogLevel level, const std::string& start) {
    int lines = 0;
    for (const auto& entry : Log::Entries())
      if (entry.level == level && entry.text.starts_with(start)) ++lines;
    return lines;
  }
  static std::string LineStarting(const std::string& start) {
    for (const auto& entry : Log::Entries())
      if (entry.text.starts_with(start)) return entry.text;
    return {};
  }

  testsupport::LocalWebServer server{Routes()};  // outlives the world
  ui_test::OffscreenCanvas canvas_;
};

}  // namespace

TEST_F(RemoteConfigTest, AGoodValueStoresBothAddressesAndShowsTheBannerOnce) {
  for (const char* document : {"/config/good", "/config/capitals"}) {
    SCOPED_TRACE(document);
    TearDown();
    SetUp();
    const int pictures = server.Requests("/banner.png");
    ServeFrom(document);
    HomeScreenController& home = LaunchUntilChainEnded();
    EXPECT_EQ(CommanDataManager::imageUrl(), server.Url("/banner.png"));
    EXPECT_EQ(CommanDataManager::clickUrl(), kLink);
    ASSERT_TRUE(home.ScreenShowAds->activeSelf());
    ASSERT_TRUE(home.Image->texture);
    EXPECT_EQ(home.Image->texture->width, 240);
    EXPECT_EQ(home.ClickAdsText->text, "Click here");
    EXPECT_TRUE(engine::AnalyticsClient::Of(world()).collectionEnabled());
    world().RunSeconds(2);
    EXPECT_EQ(server.Requests("/banner.png"), pictures + 1) << "ShowAds exactly once";
    EXPECT_EQ(LinesAt(LogLevel::Error, ""), 0) << LineStarting("");
  }
}

TEST_F(RemoteConfigTest, AValueThatDoesNotParseLogsTheErrorKeepingWhatWasStoredBefore) {
  const struct {
    const char* document;
    std::string picture;  // stored afterwards
    const char* link;
    const char* message;  // after the parse error's prefix
  } cases[] = {
      {"/config/missing-link", server.Url("/banner.png"), kOldLink, "member \"clickUrl\" is missing or null"},
      {"/config/null-link", server.Url("/banner.png"), kOldLink, "member \"clickUrl\" is missing or null"},
      {"/config/inner-only", kOldPicture, kOldLink, "member \"quelvo\" is missing or null"},
      {"/config/not-json", kOldPicture, kOldLink, "parse error"},
      // No "quelvo" on the server: the in-app default, the inner record alone, is read.
      {"/config/none", kOldPicture, kOldLink, "member \"quelvo\" is missing or null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    TearDown();
    SetUp();
    ServeFrom(c.document);
    HomeScreenController& home = LaunchUntilChainEnded();
    const std::string logged = LineStarting(kParseError);
    EXPECT_EQ(LinesAt(LogLevel::Error, kParseError), 1);
    EXPECT_NE(logged.find(c.message), std::string::npos) << logged;
    EXPECT_EQ(CommanDataManager::imageUrl(), c.picture);
    EXPECT_EQ(CommanDataManager::clickUrl(), c.link);
    world().RunSeconds(1);
    EXPECT_FALSE(home.ScreenShowAds->activeSelf());
    EXPECT_EQ(server.Requests("/banner.png"), 0);
  }
}

TEST_F(RemoteConfigTest, ABlankAddressIsStoredAndHidesTheHolder) {
  ServeFrom("/config/held-blank");  // answered once the game is at home
  LaunchAndSettle();
  auto home = HomeScreenController::Instance();
  ASSERT_TRUE(home);
  home->ScreenShowAds->SetActive(true);  // as a banner shown before leaves it
  server.Release();
  ASSERT_TRUE(RunUntil([] { return CommanDataManager::imageUrl() == "   "; }));
  world().RunFrames(2);
  EXPECT_EQ(CommanDataManager::clickUrl(), kLink);
  EXPECT_FALSE(home->ScreenShowAds->activeSelf());
  EXPECT_EQ(LinesAt(LogLevel::Error, ""), 0) << LineStarting("");
  EXPECT_EQ(server.Requests("/banner.png"), 0);
}

TEST_F(RemoteConfigTest, AnEmptyValueEndsTheChainQuietlyLeavingEverythingAsItWas) {
  ServeFrom("/config/empty");
  LaunchAndSettle();
  ASSERT_TRUE(RunUntil([] { return Log::ContainsSubstring("[RemoteConfig] Fetched 1 parameter(s)"); }));
  world().RunSeconds(1);
  EXPECT_EQ(CommanDataManager::imageUrl(), kOldPicture);
  EXPECT_EQ(CommanDataManager::clickUrl(), kOldLink);
  EXPECT_FALSE(HomeScreenController::Instance()->ScreenShowAds->activeSelf());
  EXPECT_EQ(LinesAt(LogLevel::Error, ""), 0) << LineStarting("");
  EXPECT_EQ(LinesAt(LogLevel::Warning, "Remote Config"), 0);
}

TEST_F(RemoteConfigTest, AFetchThatFailsLogsItsStatusAndExceptionAndChangesNothing) {
  const std::string down = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/config/good";
  const struct {
    const char* name;
    std::string where;
    const char* exception;  // part of the exception's text
  } cases[] = {
      {"server down", down, "connect"},
      {"slow past the limit", "/slow", "timed out"},
      {"server error", "/error", "HTTP 500"},
      {"huge body", "/huge", "body too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ServeFrom(c.where, 1);
    HomeScreenController& home = LaunchUntilChainEnded();
    EXPECT_EQ(LinesAt(LogLevel::Warning, "Remote Config fetch failed. Task status: Faulted"), 1);
    const std::string exception = LineStarting("Fetch exception: ");
    EXPECT_EQ(LinesAt(LogLevel::Error, "Fetch exception: RemoteConfigFetchError: "), 1) << exception;
    EXPECT_NE(exception.find(c.exception), std::string::npos) << exception;
    EXPECT_EQ(CommanDataManager::imageUrl(), kOldPicture);
    EXPECT_EQ(CommanDataManager::clickUrl(), kOldLink);
    EXPECT_FALSE(home.ScreenShowAds->activeSelf());
  }
}

TEST_F(RemoteConfigTest, WithoutAnAddressTheDependencyCheckEndsTheChain) {
  HomeScreenController& home = LaunchUntilChainEnded();
  EXPECT_EQ(LinesAt(LogLevel::Error, "Could not resolve all remote services dependencies: UnavailableNoServerAddress"),
            1);
  EXPECT_FALSE(engine::AnalyticsClient::Of(world()).collectionEnabled());
  EXPECT_EQ(CommanDataManager::imageUrl(), kOldPicture);
  EXPECT_FALSE(home.ScreenShowAds->activeSelf());
  EXPECT_EQ(server.Requests("/config/good"), 0);
}

TEST_F(RemoteConfigTest, APictureThatIsNotAPictureLogsTheFailureAndShowsNoBanner) {
  ServeFrom("/config/not-a-picture");
  HomeScreenController& home = LaunchUntilChainEnded();
  EXPECT_EQ(CommanDataManager::imageUrl(), server.Url("/text"));
  EXPECT_NE(LineStarting("Failed to load image: ").find("not a picture"), std::string::npos);
  EXPECT_FALSE(home.ScreenShowAds->activeSelf());
  EXPECT_FALSE(home.Image->texture);
}

TEST_F(RemoteConfigTest, AHomeScreenThatAppearsLaterIsStillServed) {
  // Only the chain's object and, later, a home screen: no scene switch brings one.
  ServeFrom("/config/good");
  auto remote = scene_parts::Object(world(), "RemoteConfig");
  remote->AddComponent<RemoteConfigInit>();
  auto canvas = scene_parts::Object(world(), "Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto home_object = scene_parts::Object(world(), "HomeScreen", canvas, false);
  BuildHomeScreen(home_object);
  ASSERT_TRUE(RunUntil([] { return CommanDataManager::clickUrl() == kLink; }));
  world().RunFrames(120);  // two seconds of frames, each asking for a home screen
  EXPECT_FALSE(HomeScreenController::Instance());
  EXPECT_EQ(server.Requests("/banner.png"), 0);

  home_object->SetActive(true);
  auto home = HomeScreenController::Instance();
  ASSERT_TRUE(home);
  ASSERT_TRUE(RunUntil([&] { return home->ScreenShowAds->activeSelf(); }));
  world().RunFrames(60);
  EXPECT_EQ(server.Requests("/banner.png"), 1);
}

TEST_F(RemoteConfigTest, TheServedBannerShowsItsPictureInTheHolderAndATapOpensItsLink) {
  InEnglishAndHebrew([this](const std::string& name) {
    ServeFrom("/config/good");
    HomeScreenController& home = LaunchUntilChainEnded();
    ASSERT_TRUE(home.ScreenShowAds->activeSelf());
    GameManager::Instance->splashScreen->SetActive(false);
    if (const std::string why = canvas_.Open(world()); !why.empty())
      GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
    world().Frame();
    const engine::Texture frame = canvas_.Read();
    ui_test::OffscreenCanvas::Keep(frame, "home_screen_served_banner_" + name);

    // The picture lies inside the holder, orange on its left and blue on its right.
    const engine::Rect holder = engine::RectTransform::Of(*home.ScreenShowAds).ScreenRect();
    const engine::Rect picture = home.Image->rectTransform().ScreenRect();
    EXPECT_TRUE(holder.Contains(picture.min()) && holder.Contains(picture.max()));
    EXPECT_NEAR(picture.width, 240, 1);
    const auto share = [&frame](engine::Rect area, engine::Color colour) {
      const auto [hits, total] = ui_test::OffscreenCanvas::PixelsLike(frame, area, colour, 0.06f);
      return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    };
    const float inset = 4;  // pixels kept off the edges and the seam
    const engine::Rect left = engine::Rect::MinMax(picture.xMin() + inset, picture.yMin() + inset,
                                                   picture.center().x - inset, picture.yMax() - inset);
    const engine::Rect right = engine::Rect::MinMax(picture.center().x + inset, picture.yMin() + inset,
                                                    picture.xMax() - inset, picture.yMax() - inset);
    EXPECT_GT(share(left, engine::Color{1, 0.55f, 0}), 0.95f);
    EXPECT_GT(share(right, engine::Color{20 / 255.0f, 60 / 255.0f, 230 / 255.0f}), 0.95f);
    ui_test::OffscreenCanvas::ExpectTextInside(frame, *home.ClickAdsText);

    // A finger on the picture opens the link.
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&opened](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    engine::Input::FeedPointerDown(picture.center());
    world().Frame();
    engine::Input::FeedPointerUp(picture.center());
    world().Frame();
    EXPECT_EQ(opened, std::vector<std::string>{kLink});
    EXPECT_TRUE(Log::Contains(std::string("Opening: ") + kLink));
  });
}
