/*
 * Switches the game manager's coin counter object: to isShow through a delayed call after
 * enabling, and back on when this component is disabled or destroyed.
 */
#include "game/screens/coin_show_hide.h"

#include "engine/core/game_object.h"
#include "game/flow/game_manager.h"

namespace {
void SetCounterActive(bool active) {
  if (GameManager::Instance && GameManager::Instance->coinObj) GameManager::Instance->coinObj->SetActive(active);
}
}  // namespace

void CoinShowHide::Awake() { RegisterMethod("CoinEnable", [this] { CoinEnable(); }); }

void CoinShowHide::OnEnable() {
  // Drops a call still pending, so enabling again restarts the delay.
  CancelInvoke();
  Invoke("CoinEnable", kShowDelaySeconds);
}

void CoinShowHide::OnDisable() { Enable_Coin(); }

void CoinShowHide::OnDestroy() { Enable_Coin(); }

void CoinShowHide::CoinEnable() { SetCounterActive(isShow); }

void CoinShowHide::Enable_Coin() { SetCounterActive(true); }
