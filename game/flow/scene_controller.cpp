/*
 * Switches scenes in a routine: the overlay goes up, a second later the old scene is unloaded and
 * the new one requested, then the caller's follow-up runs. Going home sets the challenge type back
 * to Level first, and its follow-up clears the popups and shows the home screen. The overlay is
 * raised here but not lowered here. Apart from that, each frame checks whether the canvas needs a
 * camera.
 */
#include "game/flow/scene_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/base/persistent_manager.h"
#include "game/state/theme_saved_data_manager.h"

engine::Ref<SceneController> SceneController::Instance;

void SceneController::Awake() { RegisterPersistentManager(Instance, *this); }

void SceneController::Update() {
  // An empty worldCamera is the signal to search; while one is set, the tag lookup is skipped.
  if (!_canvas || _canvas->worldCamera) return;
  if (auto camera_object = gameObject().world().FindWithTag("MainCamera"))
    _canvas->worldCamera = camera_object->GetComponent<engine::Camera>();
}

Scene SceneController::SceneForEnvironment(int environmentThemeNumber) {
  // Theme numbers are cast straight to Scene, so this relies on the enum running from DefaultTheme
  // to Farm without gaps.
  if (environmentThemeNumber >= static_cast<int>(Scene::DefaultTheme) &&
      environmentThemeNumber <= static_cast<int>(Scene::Farm))
    return static_cast<Scene>(environmentThemeNumber);
  engine::Log::Warning("Environment theme " + std::to_string(environmentThemeNumber) +
                       " has no scene; loading DefaultTheme instead");
  return Scene::DefaultTheme;
}

void SceneController::LoadScene(Scene sceneToLoad, Action onstartSceneLoad, Action afterSceneLoad) {
  // The callbacks are moved into the routine's own parameters, so they survive the wait after this
  // call has returned.
  StartRoutine(Load(sceneToLoad, std::move(onstartSceneLoad), std::move(afterSceneLoad)));
}

Scene SceneController::SelectedEnvironmentScene() {
  return SceneForEnvironment(ThemeSavedDataManager::EnvironmentThemeNumber());
}

void SceneController::GoTo_GamePlayScene_At_GameStart() {
  if (GameManager::Instance) GameManager::Instance->challengeType = CurrentChallengeType::Level;
  LoadScene(SelectedEnvironmentScene(), nullptr, [this] { ShowHomeAfterLoad(); });
}

// The launch load: the same steps as a return home.
void SceneController::GoTo_GamePlayScene_At_SplashOff() { GoTo_GamePlayScene_At_GameStart(); }

void SceneController::ShowHomeAfterLoad() {
  auto manager = GameManager::Instance;
  if (!manager) return;
  manager->HideAllPopUp();
  manager->Show_Screen(GeneralDataManager::Screen::Home, true);
  if (manager->homeScreen) manager->homeScreen->SetActive(true);
}

engine::Routine SceneController::Load(Scene sceneToLoad, Action onstartSceneLoad, Action afterSceneLoad) {
  if (GameManager::Instance) GameManager::Instance->Enable_Loading_Panel();
  co_await engine::WaitForSeconds{1.0f};
  if (onstartSceneLoad) onstartSceneLoad();
  engine::World& world = gameObject().world();
  // Mapped before currentScene takes it, so that the next switch has a known scene name to unload.
  if (!IsKnownScene(static_cast<int>(sceneToLoad))) sceneToLoad = SceneForEnvironment(static_cast<int>(sceneToLoad));
  // The old name must be read before currentScene is overwritten below.
  const std::string unloading = SceneName(currentScene);
  if (world.IsSceneLoaded(unloading)) world.UnloadSceneAsync(unloading);
  currentScene = sceneToLoad;
  engine::Log::Info("[SceneController] Switching from scene " + unloading + " to " + SceneName(sceneToLoad));
  world.LoadSceneAsync(SceneName(sceneToLoad), engine::LoadSceneMode::Single);
  // The load is not awaited, so this runs in the same step as the request.
  if (afterSceneLoad) afterSceneLoad();
}
