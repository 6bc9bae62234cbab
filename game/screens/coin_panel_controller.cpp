#include "game/screens/coin_panel_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gameplay/game_play_controller.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"

namespace {
constexpr CoinCounterDef kDef = DefaultCoinCounterDef();

float Width(const engine::Ref<engine::RectTransform>& rect) { return rect ? rect->rect().width : 0; }

bool PopupOpen() {
  const auto& popup = GeneralDataManager::ActivePopUpObj;
  return popup && popup->activeInHierarchy();
}
}  // namespace

float CoinPanelController::FittedWidth(float coinWidth, float numberWidth, float addWidth) {
  return std::clamp(0.5f * coinWidth + numberWidth + addWidth + kDef.padding, kDef.minWidth, kDef.maxWidth);
}

void CoinPanelController::Set_Coin_Text() {
  if (coinText) coinText->text = std::to_string(CommonGameData::Coin());
  // The fitting needs frames of a counter that is on; switched on again, it refreshes itself.
  if (gameObject().activeInHierarchy()) StartRoutine(FitBackground());
}

engine::Routine CoinPanelController::FitBackground() {
  co_await engine::WaitForEndOfFrame{};
  // The number's rectangle takes its text's width in the next layout pass.
  if (_contentSizeFitter) _contentSizeFitter->SetEnabled(true);
  if (coinText) coinText->autoSize = false;
  co_await engine::WaitForEndOfFrame{};

  const float width = FittedWidth(Width(coinRect), Width(textRect), Width(addIconRect));
  if (bgRect) bgRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  if (width < kDef.maxWidth) co_return;

  // Too long for the widest background: the number shrinks its font into a fixed width.
  if (_contentSizeFitter) _contentSizeFitter->SetEnabled(false);
  co_await engine::WaitForEndOfFrame{};
  if (textRect) textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, kDef.longNumberWidth);
  engine::Log::Info("Coin Set");
  if (coinText) coinText->autoSize = true;
}

void CoinPanelController::OnEnable() { Set_Coin_Text(); }

void CoinPanelController::Update() {
  // In play the counter shows only over a popup.
  if (!PopupOpen() && GamePlayController::Exists()) gameObject().SetActive(false);
}
