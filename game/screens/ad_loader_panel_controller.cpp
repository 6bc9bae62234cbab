/*
 * Fills the loading line each time the overlay is switched on and arms a delayed call by name that
 * switches the object off. Switching it off by any route cancels that call, so a leftover timer
 * cannot cut the next showing short.
 */
#include "game/screens/ad_loader_panel_controller.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

namespace {
constexpr std::string_view kDots = "...";
constexpr std::string_view kEllipsis = "\u2026";

bool EndsWithEllipsis(std::string_view text) { return text.ends_with(kDots) || text.ends_with(kEllipsis); }
bool StartsWithEllipsis(std::string_view text) { return text.starts_with(kDots) || text.starts_with(kEllipsis); }
}  // namespace

// Invoke and CancelInvoke refer to the method by this string, so the three spellings must agree.
void AdLoaderPanelController::Awake() { RegisterMethod("DisablePanel", [this] { DisablePanel(); }); }

void AdLoaderPanelController::OnEnable() {
  const bool hebrew = GeneralDataManager::SelectedLanguage() == GeneralDataManager::GameLanguage::Hebrew;
  if (LoadingText) LoadingText->text = WithEllipsis(LocalizationManager::Translate("LOADING_AD"), hebrew);
  Invoke("DisablePanel", kShowSeconds);
}

void AdLoaderPanelController::OnDisable() { CancelInvoke("DisablePanel"); }

void AdLoaderPanelController::DisablePanel() { gameObject().SetActive(false); }

std::string AdLoaderPanelController::WithEllipsis(std::string text, bool displayOrderRightToLeft) {
  // A right-to-left text in display order has its reading end on the left.
  if (displayOrderRightToLeft) return StartsWithEllipsis(text) ? text : std::string(kDots) + text;
  // "Loading" becomes "Loading...", while a text already ending in three dots or the single
  // ellipsis character stays as it is.
  return EndsWithEllipsis(text) ? text : text + std::string(kDots);
}
