// The home screen, the splash and the cloud overlay drawn offscreen at 1080 x 1920 in the
// running game: the home labels show their text inside their rectangles in each language,
// the splash covers the canvas and the closed clouds cover it with the "loading" line on
// top. The canvas is opened once the game has got there, so only the frames looked at are
// drawn. Skips when the machine cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/resource_folder.h"
#include "engine/math/color.h"
#include "engine/platform/application.h"
#include "engine/render/image_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/loading_panel_controller.h"
#include "game/screens/ad_loader_panel_controller.h"
#include "game/screens/home_screen_controller.h"
#include "game/state/common_game_data.h"
#include "game/text/localization_manager.h"
#include "offscreen_canvas.h"
#include "startup_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using ui_test::OffscreenCanvas;

class HomeScreenRenderTest : public state_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
  }
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    StartupTest::TearDown();
    canvas_.Close();
  }
  // Runs until the home screen shows over the built level, and switches the splash off.
  void SettleAtHome() {
    LaunchAndSettle();
    GameManager::Instance->splashScreen->SetActive(false);
  }
  // Starts drawing; empty when it can, else why not.
  std::string Look() {
    std::string why = canvas_.Open(world());
    if (why.empty()) world().Frame();
    return why;
  }
  // Share of the rectangle's pixels within tolerance of the colour.
  static float ShareLike(const engine::Texture& frame, engine::Rect area, engine::Color colour, float tolerance) {
    const auto [hits, total] = OffscreenCanvas::PixelsLike(frame, area, colour, tolerance);
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0;
  }

  OffscreenCanvas canvas_;
};

}  // namespace

TEST_F(HomeScreenRenderTest, TheHomeLabelsShowInsideTheirBoxesInEachLanguage) {
  const struct {
    const char* name;
    GameLanguage language;
    int levelsCompleted;
  } cases[] = {
      {"english", GameLanguage::English, 0},
      {"french", GameLanguage::French, 41},
      {"hebrew", GameLanguage::Hebrew, 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(c.language);
    CommonGameData::SetLevelNumber(c.levelsCompleted);
    SettleAtHome();
    if (const std::string why = Look(); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
    const engine::Texture frame = canvas_.Read();
    OffscreenCanvas::Keep(frame, std::string("home_screen_") + c.name);
    auto home = HomeScreenController::Instance();
    ASSERT_TRUE(home);
    OffscreenCanvas::ExpectTextInside(frame, *home->levelText);
    OffscreenCanvas::ExpectTextInside(frame, *home->PlayText);

    // Every button lies on the canvas, and none overlaps another.
    const auto buttons = home->gameObject().GetComponentsInChildren<engine::Button>();
    EXPECT_EQ(buttons.size(), 3u) << "Play, theme and settings (the banner is hidden)";
    const engine::Rect screen{0, 0, 1080, 1920};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const engine::Rect a = engine::RectTransform::Of(buttons[i]->gameObject()).ScreenRect();
      EXPECT_TRUE(screen.Contains(a.min()) && screen.Contains(a.max())) << buttons[i]->gameObject().name();
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const engine::Rect b = engine::RectTransform::Of(buttons[j]->gameObject()).ScreenRect();
        const engine::Rect common = engine::Rect::Intersect(a, b);
        EXPECT_TRUE(common.width <= 0 || common.height <= 0)
            << buttons[i]->gameObject().name() << " and " << buttons[j]->gameObject().name();
      }
    }
  }
}

TEST_F(HomeScreenRenderTest, TheSplashCoversTheCanvasWithTheGamesName) {
  Launch();
  world().RunSeconds(2);
  ASSERT_TRUE(GameManager::Instance->IS_SplashScreenEnable());
  if (const std::string why = Look(); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
  const engine::Texture frame = canvas_.Read();
  OffscreenCanvas::Keep(frame, "splash");
  // The sky of the picture at the top, its name's white letters in the upper third.
  EXPECT_GT(ShareLike(frame, {0, 1800, 1080, 120}, engine::Color{0.11f, 0.25f, 0.56f}, 0.12f), 0.5f);
  const float white = ShareLike(frame, {80, 1280, 920, 200}, engine::Color::White(), 0.1f);
  EXPECT_GT(white, 0.15f);
  EXPECT_LT(white, 0.8f);
}

TEST_F(HomeScreenRenderTest, TheCloudsCloseOverTheWholeCanvasWithTheLoadingLineOnTop) {
  InEnglishAndHebrew([this](const std::string& name) {
    SettleAtHome();
    if (const std::string why = Look(); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
    GameManager::Instance->Enable_Loading_Panel();
    world().RunSeconds(0.25);
    OffscreenCanvas::Keep(canvas_.Read(), "loading_overlay_closing_" + name);
    world().RunSeconds(0.5);
    const engine::Texture covered = canvas_.Read();
    OffscreenCanvas::Keep(covered, "loading_overlay_covered_" + name);
    auto overlay = LoadingPanelController::Instance();
    ASSERT_TRUE(overlay);
    OffscreenCanvas::ExpectTextInside(covered, *overlay->statusText);
    // Covered: nothing of the level or the home screen shows through; only sky and cloud
    // colours (light blues and white) away from the car and the line.
    for (const engine::Rect band : {engine::Rect{0, 1500, 1080, 400}, engine::Rect{0, 0, 1080, 500}}) {
      const float light = ShareLike(covered, band, engine::Color{0.85f, 0.9f, 1.0f}, 0.18f) +
                          ShareLike(covered, band, engine::Color{0.42f, 0.70f, 0.95f}, 0.08f);
      EXPECT_GT(light, 0.97f) << band.y;
    }
  });
}

TEST_F(HomeScreenRenderTest, AShownBannerSitsBetweenTheLevelAndPlayWithItsCaption) {
  SettleAtHome();
  if (const std::string why = Look(); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
  auto home = HomeScreenController::Instance();
  ASSERT_TRUE(home);
  // As a downloaded picture leaves it.
  home->Image->texture =
      std::make_shared<engine::Texture>(engine::SolidTexture(480, 200, engine::Color{0.9f, 0.3f, 0.6f, 1}));
  home->Image->gameObject().SetActive(true);
  home->Image->transform().parent()->gameObject().SetActive(true);
  home->Image->SetNativeSize();
  home->ClickAdsText->text = LocalizationManager::Translate("CLICKHERE");
  home->ScreenShowAds->SetActive(true);
  world().Frame();
  const engine::Texture frame = canvas_.Read();
  OffscreenCanvas::Keep(frame, "home_screen_banner");
  OffscreenCanvas::ExpectTextInside(frame, *home->ClickAdsText);
  const engine::Rect banner = engine::RectTransform::Of(*home->ScreenShowAds).ScreenRect();
  const engine::Rect play = engine::RectTransform::Of(*world().Find("Play")).ScreenRect();
  EXPECT_GT(banner.yMin(), play.yMax());
  EXPECT_LT(banner.yMax(), home->levelText->rectTransform().ScreenRect().yMin());
}

TEST_F(HomeScreenRenderTest, TheAdLoadingLineAndTheNoInternetSignShowOverTheHomeScreen) {
  InEnglishAndHebrew([this](const std::string& name) {
    SettleAtHome();
    if (const std::string why = Look(); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    GameManager::Instance->adLoaderPanel->SetActive(true);
    world().Frame();
    const engine::Texture frame = canvas_.Read();
    OffscreenCanvas::Keep(frame, "ad_loader_and_no_internet_" + name);
    ASSERT_TRUE(GameManager::Instance->noInternetPopUp->activeSelf());
    auto panel = GameManager::Instance->adLoaderPanel->GetComponent<AdLoaderPanelController>();
    OffscreenCanvas::ExpectTextInside(frame, *panel->LoadingText);
    // The sign's white strokes on its red pill.
    const engine::Rect sign = engine::RectTransform::Of(*GameManager::Instance->noInternetPopUp).ScreenRect();
    const float white = ShareLike(frame, sign, engine::Color::White(), 0.15f);
    EXPECT_GT(white, 0.05f);
    EXPECT_LT(white, 0.6f);
  });
}
