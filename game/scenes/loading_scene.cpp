#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/audio_catalogue.h"
#include "game/audio/sound_manager.h"
#include "game/scenes/game_content.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/tutorial_hand_template.h"
#include "game/scenes/ui_parts.h"
#include "game/scenes/ui_templates.h"
#include "game/flow/loading_panel_controller.h"
#include "game/screens/coin_panel_controller.h"
#include "game/screens/home_screen_controller.h"
#include "game/screens/splash_screen_controller.h"
#include "game/flow/game_manager.h"
#include "game/state/general_data_manager.h"
#include "game/flow/scene_controller.h"

using scene_parts::Object;

namespace {

// The home screen covers the canvas; its Play button sits in the lower part, 560 x 180
// canvas units.
void BuildHomeScreen(engine::World& world, const engine::Ref<engine::GameObject>& home) {
  ui_parts::Stretch(engine::RectTransform::Of(*home));
  auto controller = home->AddComponent<HomeScreenController>();

  const auto play = ui_parts::MakeLabelledButton(world, "Play", home, {560, 180}, {0, -520}, ui_parts::kButtonGreen, 80,
                                                 [controller] {
                                                   if (controller) controller->Play_Button_Click();
                                                 });
  controller->PlayText = play.caption;
}

}  // namespace

// The first scene: the persistent managers and the persistent canvas with the home
// screen, the screen and popup layers, the overlays and the splash.
void BuildLoadingScene(engine::World& world) {
  RegisterAudioCatalogue(world);
  RegisterGameContent(world);
  auto game_manager = Object(world, "GameManager")->AddComponent<GameManager>();
  Object(world, "GeneralDataManager")->AddComponent<GeneralDataManager>();
  auto scene_controller = Object(world, "SceneController")->AddComponent<SceneController>();
  Object(world, "SoundManager")->AddComponent<SoundManager>();

  auto canvas = Object(world, "Canvas");
  auto canvas_component = canvas->AddComponent<engine::Canvas>();
  canvas->DontDestroyOnLoad();

  auto home = Object(world, "HomeScreen", canvas, false);
  BuildHomeScreen(world, home);
  auto screens = Object(world, "ScreenLayer", canvas);
  auto popups = Object(world, "PopupLayer", canvas);
  auto coins = Object(world, "CoinCounter", canvas);
  coins->AddComponent<CoinPanelController>();
  auto ad_loader = Object(world, "AdLoaderPanel", canvas, false);
  auto no_internet = Object(world, "NoInternet", canvas, false);
  auto loading = Object(world, "LoadingPanel", canvas, false);
  loading->AddComponent<LoadingPanelController>();
  auto splash = Object(world, "Splash", canvas);
  splash->AddComponent<SplashScreenController>();

  game_manager->homeScreen = home;
  game_manager->screenParent = screens;
  game_manager->popupsParent = popups;
  game_manager->coinObj = coins;
  game_manager->adLoaderPanel = ad_loader;
  game_manager->noInternetPopUp = no_internet;
  game_manager->loadingPanel = loading;
  game_manager->splashScreen = splash;
  game_manager->canvas = canvas;
  game_manager->tutorialHand = TutorialHandTemplate();
  scene_controller->_canvas = canvas_component;
  AssignUiTemplates(*game_manager);
  RegisterToastTemplate(world);
}
