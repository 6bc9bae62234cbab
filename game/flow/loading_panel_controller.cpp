#include "game/flow/loading_panel_controller.h"

void LoadingPanelController::Set_Disable() { DisableGameObject(); }

void LoadingPanelController::DisableGameObject() { gameObject().SetActive(false); }
