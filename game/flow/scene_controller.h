#pragma once
// Loads the play scene of the selected environment behind the loading overlay and keeps
// the persistent canvas bound to the camera of whatever scene is loaded.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "game/base/game_enums.h"

class SceneController : public engine::Component {
 public:
  using Action = std::function<void()>;

  static engine::Ref<SceneController> Instance;

  Scene currentScene = Scene::Loading;
  engine::Ref<engine::Canvas> _canvas;

  void LoadScene(Scene sceneToLoad, Action onstartSceneLoad, Action afterSceneLoad);
  void GoTo_GamePlayScene_At_GameStart();
  void GoTo_GamePlayScene_At_SplashOff();

  // The scene of an environment theme number; a number without a scene gives DefaultTheme.
  static Scene SceneForEnvironment(int environmentThemeNumber);
  // The scene of the selected environment theme.
  static Scene SelectedEnvironmentScene();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine Load(Scene sceneToLoad, Action onstartSceneLoad, Action afterSceneLoad);
  void ShowHomeAfterLoad();
};
