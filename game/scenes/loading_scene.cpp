/*
 * Sets up the start-up scene in one pass. The audio and content registries are filled first, then
 * the managers get an object each, then one persistent canvas is created and its children are
 * built under it. The references between them are assigned last, because the managers exist before
 * the canvas objects they point to. An overlay that shows later is created switched off and handed
 * to the GameManager, which holds the reference to it.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_catalogue.h"
#include "game/audio/sound_manager.h"
#include "game/scenes/coin_counter_template.h"
#include "game/scenes/game_content.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/home_screen_template.h"
#include "game/scenes/loading_overlay_template.h"
#include "game/scenes/overlay_templates.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/toast_template.h"
#include "game/scenes/tutorial_hand_template.h"
#include "game/scenes/ui_templates.h"
#include "game/screens/coin_panel_controller.h"
#include "game/screens/temp1.h"
#include "game/flow/game_manager.h"
#include "game/state/general_data_manager.h"
#include "game/flow/scene_controller.h"
#include "game/remote/remote_config_init.h"

using scene_parts::Object;

// The first scene: the persistent managers and the persistent canvas with the home
// screen, the screen and popup layers, the overlays and the splash.
void BuildLoadingScene(engine::World& world) {
  RegisterAudioCatalogue(world);
  RegisterGameContent(world);
  // The handle is kept because the fields are assigned at the end of the function. Code that runs
  // in GameManager while it is being added finds them still unset.
  auto game_manager = Object(world, "GameManager")->AddComponent<GameManager>();
  Object(world, "GeneralDataManager")->AddComponent<GeneralDataManager>();
  auto scene_controller = Object(world, "SceneController")->AddComponent<SceneController>();
  Object(world, "SoundManager")->AddComponent<SoundManager>();
  // The remote value's chain outlives this scene, which goes about a second after start-up.
  auto remote_config = Object(world, "RemoteConfig");
  // Called before the component is added, so RemoteConfigInit begins on an object that already
  // persists.
  remote_config->DontDestroyOnLoad();
  remote_config->AddComponent<RemoteConfigInit>();

  auto canvas = Object(world, "Canvas");
  auto canvas_component = canvas->AddComponent<engine::Canvas>();
  canvas->DontDestroyOnLoad();

  // Passing false switches the object off inside Object, so BuildHomeScreen adds its parts to an
  // inactive object. The ad loader, no-internet notice and loading panel are made the same way,
  // while the splash starts active.
  auto home = Object(world, "HomeScreen", canvas, false);
  BuildHomeScreen(home);
  auto screens = Object(world, "ScreenLayer", canvas);
  auto popups = Object(world, "PopupLayer", canvas);
  auto coins = BuildCoinCounter(canvas);
  auto ad_loader = Object(world, "AdLoaderPanel", canvas, false);
  BuildAdLoaderPanel(ad_loader);
  auto no_internet = Object(world, "NoInternet", canvas, false);
  BuildNoInternetNotice(no_internet);
  auto loading = Object(world, "LoadingPanel", canvas, false);
  BuildLoadingOverlay(loading);
  auto splash = Object(world, "Splash", canvas);
  BuildSplash(splash);
  // The second display's camera; nothing refers to it.
  auto second_display = Object(world, "SecondDisplayCamera");
  second_display->AddComponent<engine::Camera>();
  second_display->AddComponent<Temp1>();

  // These assignments need every object above to exist. A new overlay needs both its object under
  // the canvas and its line here.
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
