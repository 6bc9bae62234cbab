#include "game/flow/loading_panel_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/ui_tween.h"
#include "game/flow/game_manager.h"
#include "game/text/localization_manager.h"

void LoadingPanelController::Awake() {
  SingletonComponent::Awake();
  RegisterMethod("CameraZoomIn", [this] { CameraZoomIn(); });
  RegisterMethod("DisableGameObject", [this] { DisableGameObject(); });
}

void LoadingPanelController::OnEnable() {
  if (animator) {
    animator->ResetTrigger(CloudOut);
    animator->SetTrigger(CloudIn);
  }
  SetCarShown(true);
  if (statusText) statusText->text = LocalizationManager::Translate("LOADING");
  if (carRectTransform) carRectTransform->anchoredPosition.x = DefaultLoadingCarDef().startX;
  StartCarMove();
}

// A drive of an earlier showing would still be moving the car: it stops with the overlay.
void LoadingPanelController::OnDisable() { KillAnimations(_carMove); }

void LoadingPanelController::StartCarMove() {
  if (!carRectTransform) return;
  KillAnimations(_carMove);  // never two drives on the one car
  constexpr LoadingCarDef def = DefaultLoadingCarDef();
  const engine::Vector2 to{def.endX, carRectTransform->anchoredPosition.y};
  _carMove = engine::UiTween::AnchorPos(*carRectTransform, to, def.seconds).SetEase(engine::Ease::Linear);
}

void LoadingPanelController::Set_Disable() {
  SetCarShown(false);
  // Switched off already: a trigger left set would open the clouds of the next showing.
  if (!gameObject().activeInHierarchy()) return;
  if (animator) {
    animator->SetTrigger(CloudOut);
    return;
  }
  CameraZoomIn();  // no clouds to send the events
  DisableGameObject();
}

void LoadingPanelController::CameraZoomIn() {
  if (GameManager::playHooks.cameraAtEnd) GameManager::playHooks.cameraAtEnd();
}

void LoadingPanelController::DisableGameObject() { gameObject().SetActive(false); }

void LoadingPanelController::KillAnimations(engine::Tween& tween) {
  if (tween.IsActive() && tween.IsPlaying()) tween.Kill(false);
}

void LoadingPanelController::SetCarShown(bool shown) {
  if (carRectTransform && carRectTransform->transform().childCount() > 0)
    carRectTransform->transform().GetChild(0).gameObject().SetActive(shown);
}
