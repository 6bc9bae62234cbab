#pragma once
// The cloud overlay that covers every scene switch: clouds close in, a little car drives
// along under the status text while the level builds, then the clouds open again and the
// overlay switches itself off at the end of their animation.
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/singleton_component.h"

// The car's drive under the clouds.
struct LoadingCarDef {
  float startX = -235;  // anchored x where each showing starts, canvas units
  float endX = 225;     // anchored x it drives to, canvas units
  float seconds = 10;   // time from start to end, game seconds
};

constexpr LoadingCarDef DefaultLoadingCarDef() { return {}; }

class LoadingPanelController : public SingletonComponent<LoadingPanelController> {
 public:
  // --- Set in the scene
  float zoomSize = 3.5f;  // degrees the level builder adds to the camera's horizontal view while covered
  engine::Ref<engine::Animator> animator;            // the clouds, with the triggers "In" and "Out"
  engine::Ref<engine::RectTransform> carRectTransform;  // the car icon; its first child is the visible car
  engine::Ref<engine::Text> statusText;              // under the car

  // The animator's parameter ids of the triggers "In" and "Out".
  static inline const int CloudIn = engine::Animator::StringToHash("In");
  static inline const int CloudOut = engine::Animator::StringToHash("Out");

  // The car icon drives from where it stands to the end x (LoadingCarDef).
  void StartCarMove();
  // Switched on again by a scene switch; nothing to do.
  void CameraZoomOut() {}
  // The level is built: the car goes at once and the clouds open.
  void Set_Disable();
  // Events of the clouds' opening animation: the camera refit, then the end.
  void CameraZoomIn();
  void DisableGameObject();
  // Kills the tween where it is (no completion) when it is alive and playing.
  static void KillAnimations(engine::Tween& tween);

  // The car's running drive; inactive once it ended or was killed.
  const engine::Tween& carMove() const { return _carMove; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void SetCarShown(bool shown);
  engine::Tween _carMove;
};
